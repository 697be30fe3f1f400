// Compiled as the history's own code is: the Quick Panel stands above the history, so this
// include must find nothing.
#include "app/quickpanel/QuickPanelCardAges.h"
