// Dialog templates of the page suites.
#define IDD_PAGE_CHILD 4301
#define IDD_PAGE_TOP 4302
