/*
 * Formats the calling thread's id afresh on each call.
 */
#include "ThreadCaption.h"

CString ThreadCaption()
{
    CString strCaption;
    strCaption.Format("Thread ID: %x", ::GetCurrentThreadId());
    return strCaption;
}
