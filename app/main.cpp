// zelto: the program entry. The application object loads the forms and
// makes the main window; everything else happens in its event handlers.
#include <wx/app.h>

#include "app/zelto_app.h"

wxIMPLEMENT_APP(ZeltoApp);
