/* The few DAMAGE calls the probes need, declared here: the library ships without its headers
 * here. On the root window, drawing into any window on the screen is reported. */
#pragma once
#include <X11/Xlib.h>

typedef XID Damage;
typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Drawable drawable;
    Damage damage;
    int level;
    Bool more;
    Time timestamp;
    XRectangle area;
    XRectangle geometry;
} DamageNotifyEvent;
Bool XDamageQueryExtension(Display*, int*, int*);
Damage XDamageCreate(Display*, Drawable, int level);
enum { kDamageReportRawRectangles = 0 };
