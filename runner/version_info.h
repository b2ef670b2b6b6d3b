#ifndef DOVREL_RUNNER_VERSION_INFO_H
#define DOVREL_RUNNER_VERSION_INFO_H

// The program's version block. The Windows resource script includes this file too, so it holds
// preprocessor definitions only. The app names its data folder from the company and product
// names, and its self-update compares against the version.

#define DOVREL_COMPANY_NAME "Dovrel Pos"
#define DOVREL_PRODUCT_NAME "Dovrel Pos"
#define DOVREL_FILE_DESCRIPTION "Dovrel Pos"
#define DOVREL_INTERNAL_NAME "Dovrel Pos"
#define DOVREL_ORIGINAL_FILENAME "dovrel_pos.exe"
#define DOVREL_VERSION_TEXT "1.0.28+29"
#define DOVREL_VERSION_NUMBERS 1, 0, 28, 29

#endif
