// The custom exception handler of page 3: a thrown CString becomes a box, result 456 and
// error code 333. Every other exception passes on to the worker.
#pragma once

#include "StdAfx.h"

#include "ThreadCaption.h"

struct MyExceptionHandler
{
    int operator()(boost::function0<int> function, unsigned int& nErrorCode) const
    {
        if (function.empty())
            throw boost::bad_function_call();

        try
        {
            return function();
        }
        catch (CString&)
        {
            ::MessageBox(NULL, "Custom Exception Handler", ThreadCaption(), MB_OK);
            nErrorCode = 333;
            return 456;
        }
    }
};
