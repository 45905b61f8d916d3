#include "app/windows/Style.h"
