// Identifiers of the Windows program's resources and dialog controls, shared by the resource
// script and the code.
#pragma once

#define IDI_APPLICATION_ICON 1   // icon group 1: the application icon
#define IDI_TRAY_ICON 2          // icon group 2: the notification-area icon

#define IDR_STAR_CATALOG 201     // RCDATA: the star catalogue
#define IDR_ATTRIBUTION 202      // RCDATA: the attribution text

#define IDD_SITE 210             // observing-site dialog
#define IDD_GUIDE 211            // guide
#define IDD_MESSAGE 212          // one-line message
#define IDD_TRAY_POPUP 213       // the tray icon's popup

// Controls of the site dialog.
#define IDC_LATITUDE 101
#define IDC_LONGITUDE 102
#define IDC_SITE_HINT 103
#define IDC_LATITUDE_LABEL 104
#define IDC_LONGITUDE_LABEL 105
#define IDC_SITE_MESSAGE 106

// The text of the guide and of the message dialog.
#define IDC_DIALOG_TEXT 101
