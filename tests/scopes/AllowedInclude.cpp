// Compiled as the history's own code is: its own folder, a folder its row names, and the
// foundation are all in reach.
#include "app/entry/Link.h"
#include "app/history/PayloadMember.h"
#include "base/Text.h"
