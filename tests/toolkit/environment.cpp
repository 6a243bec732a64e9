/*
 * Registers the QApplication that the program's window tests share.
 */
#include "toolkit/QtTestSupport.h"

static auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);
