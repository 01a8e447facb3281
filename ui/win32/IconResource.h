// Identifier of the program's icon, shared by the resource script and the window.
#pragma once

#define CUMDIM_ICON_RESOURCE 1
