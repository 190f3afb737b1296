// The program's one application object, apart from its class so that the tour and the tests
// can make their own.
#include "tandro_demo.h"

CDemoApp theApp;
