/*
 * Checks how the paths of an engine project are built and resolved, and how plugins are handed
 * their registrar. The project tests compare plain path strings, so none of the files need exist.
 * The plugin test passes in fake lookup and plugin functions that write to shared globals, which
 * are cleared before each case and compared after it.
 */
#include "runner/core/engine_project.h"
#include "runner/core/native_plugins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dovrel {
namespace {

TEST(EngineProject, NamesTheAppFilesInsideTheDataFolder) {
    const EngineProject project = EngineProject::FromDataFolder(QStringLiteral("data"));
    EXPECT_EQ(project.icuDataPath, QStringLiteral("data/icudtl.dat"));
    EXPECT_EQ(project.appLibraryPath, QStringLiteral("data/libapp.so"));
    EXPECT_TRUE(project.assetsPath.startsWith(QStringLiteral("data/")));
    EXPECT_TRUE(project.entrypoint.empty());
    EXPECT_TRUE(project.entrypointArguments.empty());
    EXPECT_EQ(project.gpuPreference, 0);
    EXPECT_EQ(project.uiThreadPolicy, 0);
}

TEST(EngineProject, ResolvesAgainstTheProgramFolderNotTheWorkingFolder) {
    EngineProject project = EngineProject::FromDataFolder(QStringLiteral("data"));
    // Set before resolving, to show that resolving changes the paths and carries the other fields
    // over.
    project.entrypointArguments = {"--switch"};
    const EngineProject resolved = project.ResolvedAgainst(QStringLiteral("/opt/dovrel/bin"));
    EXPECT_EQ(resolved.appLibraryPath, QStringLiteral("/opt/dovrel/bin/data/libapp.so"));
    EXPECT_EQ(resolved.icuDataPath, QStringLiteral("/opt/dovrel/bin/data/icudtl.dat"));
    EXPECT_TRUE(resolved.assetsPath.startsWith(QStringLiteral("/opt/dovrel/bin/data/")));
    EXPECT_EQ(resolved.entrypointArguments, project.entrypointArguments);

    // An absolute path is not joined to the program folder but is still cleaned: "/elsewhere/.."
    // cancels out and leaves "/fixtures/libapp.so".
    project.appLibraryPath = QStringLiteral("/elsewhere/../fixtures/libapp.so");
    EXPECT_EQ(project.ResolvedAgainst(QStringLiteral("/opt/dovrel/bin")).appLibraryPath,
              QStringLiteral("/fixtures/libapp.so"));
}

// The lookups and plugins are plain function pointers and cannot capture anything, so they record
// their calls in globals.
std::vector<std::string> g_asked;
std::vector<void*> g_registeredWith;
// Only its address matters: it is the registrar the plugins must receive.
int g_printingRegistrar = 0;

void* registrarFor(const char* name) {
    g_asked.emplace_back(name);
    return std::string(name) == kPrintingRegistrarName ? &g_printingRegistrar : nullptr;
}
void* noRegistrar(const char* name) {
    g_asked.emplace_back(name);
    return nullptr;
}
void firstPlugin(void* registrar) { g_registeredWith.push_back(registrar); }
void secondPlugin(void* registrar) { g_registeredWith.push_back(registrar); }

TEST(NativePlugins, HandTheAppsPrintingRegistrarToEachPrintingPlugin) {
    const NativePluginRegistration plugins[] = {firstPlugin, secondPlugin};
    struct Case {
        DovrelAppRegistrarFn lookup;
        std::span<const NativePluginRegistration> plugins;
        int registered;
    };
    const Case cases[] = {
        {registrarFor, plugins, 2},
        {noRegistrar, plugins, 0},
        {registrarFor, PrintingPluginRegistrations(), 0},  // the program carries none yet
        {nullptr, plugins, 0},
    };
    // With a lookup that finds nothing, no plugin may be called at all, not even with null.
    for (const Case& c : cases) {
        g_asked.clear();
        g_registeredWith.clear();
        EXPECT_EQ(RegisterNativePlugins(c.lookup, c.plugins), c.registered);
        // Builds as many copies of the registrar's address as plugins are expected: two for the
        // first case, an empty list for the others.
        EXPECT_EQ(g_registeredWith, std::vector<void*>(c.registered, &g_printingRegistrar));
        // The registrar is asked for exactly once, however many plugins there are and even when
        // there are none. A null lookup is never called.
        EXPECT_EQ(g_asked, c.lookup != nullptr ? std::vector<std::string>{"printing"}
                                               : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace dovrel
