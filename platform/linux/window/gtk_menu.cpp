// The pop-up menu on GTK 3, placed over the SDL window and run without blocking it.
#include <gtk/gtk.h>

#include <string>

#include "platform/linux/window/modal_loop.h"
#include "platform/linux/window/window_internal.h"

namespace corvane::platform {
namespace {

struct MenuRun {
  bool finished = false;
  int chosen = 0;
};

GtkWidget* openMenu = nullptr;

// '&' marks a mnemonic as on Windows; GTK marks it with '_', and a plain '_' is written twice.
std::string gtkMnemonic(const char* label) {
  std::string result;
  for (const char* c = label; *c != '\0'; ++c) {
    if (*c == '&' && c[1] == '&') {
      result += '&';
      ++c;
    } else if (*c == '&') {
      result += '_';
    } else if (*c == '_') {
      result += "__";
    } else {
      result += *c;
    }
  }
  return result;
}

void onItemActivate(GtkMenuItem* item, gpointer data) {
  static_cast<MenuRun*>(data)->chosen = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), "corvane-id"));
}

// GTK ends the menu before it activates the item chosen, within the same event.
void onMenuDeactivate(GtkMenuShell*, gpointer data) { static_cast<MenuRun*>(data)->finished = true; }

// The items as a GTK menu; an item with a submenu opens it and reports no choice of its own.
GtkWidget* buildMenu(std::span<const MenuItem> items, MenuRun& run) {
  GtkWidget* menu = gtk_menu_new();
  for (const MenuItem& item : items) {
    if (item.separatorBefore) gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
    GtkWidget* widget = gtk_menu_item_new_with_mnemonic(gtkMnemonic(item.label).c_str());
    gtk_widget_set_sensitive(widget, item.enabled ? TRUE : FALSE);
    if (!item.submenu.empty()) {
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), buildMenu(item.submenu, run));
    } else {
      g_object_set_data(G_OBJECT(widget), "corvane-id", GINT_TO_POINTER(item.id));
      g_signal_connect(widget, "activate", G_CALLBACK(onItemActivate), &run);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
  }
  return menu;
}

void cancelMenu() {
  if (openMenu != nullptr) gtk_menu_shell_cancel(GTK_MENU_SHELL(openMenu));
}

}  // namespace

int runPopupMenu(std::span<const MenuItem> items, int x, int y) {
  detail::waitForButtonRelease();
  if (detail::quitDeferred() || openMenu != nullptr) return 0;
  GdkWindow* owner = detail::mainGdkWindow();
  if (owner == nullptr) return 0;

  MenuRun run;
  GtkWidget* menu = buildMenu(items, run);
  g_signal_connect(menu, "deactivate", G_CALLBACK(onMenuDeactivate), &run);
  gtk_widget_show_all(menu);

  // GTK takes the pointer and keyboard for the menu with the device and time of the event that
  // opened it; the right press reached SDL, not GTK, so it is told of one.
  GdkEvent* trigger = gdk_event_new(GDK_BUTTON_PRESS);
  trigger->button.window = GDK_WINDOW(g_object_ref(owner));
  trigger->button.button = GDK_BUTTON_SECONDARY;
  trigger->button.time = GDK_CURRENT_TIME;
  trigger->button.x = x;
  trigger->button.y = y;
  gdk_event_set_device(trigger, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(owner))));
  const GdkRectangle at{x, y, 1, 1};
  gtk_menu_popup_at_rect(GTK_MENU(menu), owner, &at, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, trigger);
  gdk_event_free(trigger);
  openMenu = menu;
  // A menu that could not take the pointer and keyboard is not shown at all.
  if (gtk_widget_get_visible(menu)) detail::runModalLoop(run.finished, cancelMenu);
  openMenu = nullptr;
  gtk_widget_destroy(menu);
  detail::pumpGtkEvents();  // let the menu disappear at once
  return run.chosen;
}

}  // namespace corvane::platform
