// Ids of linked.rc, shared with the tests.
#define IDS_LINKED_GREETING 3001
#define IDS_LINKED_LAST 3007
#define IDR_LINKED_DATA 3100
