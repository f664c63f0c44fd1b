/* The smallest WebKitGTK viewer, what a Tauri-style shell costs on Linux, for the
 * outside probe: one window filling the screen with one web view loading the URL,
 * ending itself after a lifetime. Built by scripts/bench.sh only, against
 * webkit2gtk-4.1. Arguments: URL LIFETIME_MS. */
#include <gtk/gtk.h>
#include <stdlib.h>
#include <webkit2/webkit2.h>

static gboolean quit(gpointer unused)
{
    (void)unused;
    gtk_main_quit();
    return G_SOURCE_REMOVE;
}

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    gtk_init(&argc, &argv);
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GdkRectangle area;
    gdk_monitor_get_workarea(gdk_display_get_primary_monitor(gdk_display_get_default()), &area);
    gtk_window_set_default_size(GTK_WINDOW(window), area.width, area.height);
    gtk_window_maximize(GTK_WINDOW(window));
    GtkWidget *view = webkit_web_view_new();
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
    gtk_widget_show_all(window);
    g_timeout_add(argc > 2 ? (guint)atoi(argv[2]) : 10000, quit, NULL);
    gtk_main();
    return 0;
}
