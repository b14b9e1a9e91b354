#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;

// One item of a menu bar: a menu title, a submenu, a command or a separator
// (caption "-"). Handlers and enabling find it by its name (and, in an item
// array, its index). The item owns one QAction that every window's QMenuBar
// shares, so captions, check marks and enabling are the same everywhere.
class MenuItem : public QObject {
    Q_OBJECT
public:
    // The about, preferences and quit items that a platform may move to its
    // application menu.
    enum class Kind { Plain, AppleMenuItem, PrefsMenuItem, QuitMenuItem };

    explicit MenuItem(Kind kind = Kind::Plain);
    ~MenuItem() override;

    Kind kind() const { return kind_; }

    const QString& Name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    // The index within an item array; -1 when the item is not in one.
    int Index() const { return index_; }
    void setIndex(int index) { index_ = index; }
    bool AutoEnable() const { return autoEnable_; }
    void setAutoEnable(bool on) { autoEnable_ = on; }

    QString Text() const;
    void setText(const QString& caption);
    // In the framework's notation: "Cmd+N", "Cmd+Shift+S", "Cmd+Option+R".
    const QString& CommandKey() const { return commandKey_; }
    void setCommandKey(const QString& key);

    bool Enabled() const;
    void setEnabled(bool on);
    bool Checked() const;
    void setChecked(bool on);
    const QImage& Icon() const { return icon_; }
    void setIcon(const QImage& icon);

    bool Visible() const;
    void setVisible(bool on);

    bool isSeparator() const;

    // Called at every refresh of the enabling, after every item has been
    // disabled and before the receivers' enabling runs; an item that
    // enables itself overrides it.
    virtual void EnableMenu() {}

    // The item's submenu, and the items in it, in creation order. The item
    // takes ownership of its children.
    void Append(MenuItem* child);
    void Insert(int at, MenuItem* child);
    // Takes the child at that place out of the submenu and deletes it once
    // control returns to the event loop (it may be running its own command).
    void Remove(int at);
    int Count() const { return int(children_.size()); }
    MenuItem* Item(int at) const { return children_.value(at); }
    MenuItem* parentItem() const { return parent_; }
    // A direct child by name.
    MenuItem* Child(const QString& name) const;
    // This item or one below it, by name (and index when index >= 0).
    MenuItem* find(const QString& name, int index = -1);

    QAction* action() const { return action_; }
    QMenu* menu() const { return menu_; }

    // The command key for QKeySequence: Cmd is Ctrl, Option is Alt, Control is Meta.
    static QString qtShortcut(const QString& commandKey);

private:
    friend class MenuHandlers;
    friend class MenuBar;
    void ensureMenu();
    // Refresh support: while refreshing, enabling is collected, then applied once.
    void beginRefresh();
    void endRefresh();

    Kind kind_;
    QString name_;
    int index_ = -1;
    bool autoEnable_ = false;
    QString commandKey_;
    QImage icon_;
    QAction* action_;
    QMenu* menu_ = nullptr;
    MenuItem* parent_ = nullptr;
    QList<MenuItem*> children_;
    bool refreshing_ = false;
    bool pendingEnabled_ = false;
};
