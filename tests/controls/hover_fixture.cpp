// The test dialog's message map.
#include "controls/hover_fixture.h"

namespace hover_test {

// Routes button clicks, drop-menu commands and the menu notice to HoverDialog's recorders; each
// range covers every id between its two ends.
BEGIN_MESSAGE_MAP(HoverDialog, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PUSH, IDC_NEXT, OnClicked)
    ON_CONTROL_RANGE(BN_DOUBLECLICKED, IDC_PUSH, IDC_NEXT, OnDoubleClicked)
    ON_COMMAND_RANGE(ID_DROP_FIRST, ID_DROP_SECOND, OnDropCommand)
    ON_MESSAGE(kMenuNotify, OnMenuNotify)
END_MESSAGE_MAP()

} // namespace hover_test
