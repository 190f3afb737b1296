// Thrown by CDataExchange::Fail and caught by CWnd::UpdateData, never beyond it.
#pragma once

namespace platform::afx {

struct DataExchangeFailure {};

} // namespace platform::afx
