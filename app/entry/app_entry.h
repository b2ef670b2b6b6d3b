#pragma once
// The one seam between the program and the app library it loads from its data folder.
// Both sides are built by the same compiler against the same Qt, so Qt types may cross it.

class QWidget;

extern "C" {

#define DOVREL_APP_ENTRY_ABI 1

struct DovrelAppStart {
    int abiVersion;                    // DOVREL_APP_ENTRY_ABI
    int argumentCount;                 // the program's arguments, program path left out
    const char* const* arguments;      // UTF-8
};

struct DovrelAppResult {
    QWidget* rootWidget;               // owned by the caller once returned
    char error[2048];                  // UTF-8 reason when rootWidget is null
};

// Name under which the runner finds the entry point.
#define DOVREL_APP_MAIN_SYMBOL "dovrel_app_main"
#define DOVREL_APP_REGISTRAR_SYMBOL "dovrel_app_plugin_registrar"

// Runs start-up and returns the app's root widget. Returns 0 on success.
typedef int (*DovrelAppMainFn)(const DovrelAppStart* start, DovrelAppResult* result);

// The registrar a native plug-in of the given name registers itself with; null when unknown.
typedef void* (*DovrelAppRegistrarFn)(const char* pluginName);

}
