// The application object: its whole life is the main dialog.
#pragma once

#include "StdAfx.h"

class CDemoApp : public CWinApp
{
public:
    CDemoApp();

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CDemoApp theApp;
