/*
 * Keeps a menu item's caption, shortcut, tick and enabled state in its QAction, and the items
 * below it in children_. A triggered action goes to MenuHandlers::choose. Between beginRefresh and
 * endRefresh, enabling is read from and written to a pending flag, so the action changes at most
 * once per refresh. The submenu is made when the first child is inserted.
 */
#include "framework/windows/menuitem.h"

#include "framework/windows/menuhandlers.h"
#include "framework/core/runtimeexception.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

MenuItem::MenuItem(Kind kind) : kind_(kind), action_(new QAction(this))
{
    switch (kind) {
    case Kind::AppleMenuItem:
        action_->setMenuRole(QAction::AboutRole);
        break;
    case Kind::PrefsMenuItem:
        action_->setMenuRole(QAction::PreferencesRole);
        break;
    case Kind::QuitMenuItem:
        action_->setMenuRole(QAction::QuitRole);
        break;
    case Kind::Plain:
        action_->setMenuRole(QAction::NoRole);
        break;
    }
    connect(action_, &QAction::triggered, this, [this] { MenuHandlers::choose(*this); });
}

MenuItem::~MenuItem()
{
    // ensureMenu creates the QMenu without a parent, so it must be deleted here; the action is a
    // QObject child and goes by itself.
    delete menu_;
}

QString MenuItem::Text() const
{
    return action_->isSeparator() ? QStringLiteral("-") : action_->text();
}

void MenuItem::setText(const QString& caption)
{
    // A separator keeps no caption: styles draw a separator's text as a section title.
    const bool separator = caption == QLatin1String("-");
    action_->setSeparator(separator);
    action_->setText(separator ? QString() : caption);
    if (menu_)
        menu_->setTitle(caption);
}

void MenuItem::setCommandKey(const QString& key)
{
    commandKey_ = key;
    action_->setShortcut(QKeySequence(qtShortcut(key)));
    // Takes the parsed shortcut back from the action, so the noted combination is the one Qt will
    // match.
    MenuHandlers::noteShortcut(action_->shortcut());
}

bool MenuItem::Enabled() const
{
    // During a refresh this gives the collected flag, which lets enableSubmenus see what the
    // handlers have just set.
    return refreshing_ ? pendingEnabled_ : action_->isEnabled();
}

void MenuItem::setEnabled(bool on)
{
    if (refreshing_)
        pendingEnabled_ = on;
    else
        action_->setEnabled(on);
}

bool MenuItem::Checked() const
{
    return action_->isChecked();
}

// An item that is not ticked draws no check box either.
void MenuItem::setChecked(bool on)
{
    action_->setCheckable(on);
    action_->setChecked(on);
}

void MenuItem::setIcon(const QImage& icon)
{
    icon_ = icon;
    action_->setIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
}

bool MenuItem::Visible() const
{
    return action_->isVisible();
}

void MenuItem::setVisible(bool on)
{
    action_->setVisible(on);
}

bool MenuItem::isSeparator() const
{
    return action_->isSeparator();
}

void MenuItem::Append(MenuItem* child)
{
    Insert(Count(), child);
}

void MenuItem::Insert(int at, MenuItem* child)
{
    ensureMenu();
    // With three children, 7 becomes 3 and appends, and -1 becomes 0. children_ changes last, so
    // children_[at] is still the item to insert before.
    at = qBound(0, at, Count());
    child->setParent(this);
    child->parent_ = this;
    if (at == Count())
        menu_->addAction(child->action_);
    else
        menu_->insertAction(children_[at]->action_, child->action_);
    children_.insert(at, child);
}

void MenuItem::Remove(int at)
{
    if (at < 0 || at >= Count())
        throw OutOfBoundsException(QStringLiteral("No menu item at %1").arg(at));
    MenuItem* child = children_.takeAt(at);
    // Its command key goes with it at once, from every window that took it.
    for (QObject* holder : child->action_->associatedObjects()) {
        if (auto* widget = qobject_cast<QWidget*>(holder))
            widget->removeAction(child->action_);
    }
    child->parent_ = nullptr;
    // Without a parent, the child is left to deleteLater alone, even if this item is destroyed
    // first.
    child->setParent(nullptr);
    child->deleteLater();
}

void MenuItem::ensureMenu()
{
    if (menu_)
        return;
    menu_ = new QMenu(action_->text());
    action_->setMenu(menu_);
}

MenuItem* MenuItem::Child(const QString& name) const
{
    for (MenuItem* child : children_) {
        if (child->name_.compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

MenuItem* MenuItem::find(const QString& name, int index)
{
    // The item itself comes first, then each child's whole subtree in order. A negative index
    // matches whatever index the item has.
    if (name_.compare(name, Qt::CaseInsensitive) == 0 && (index < 0 || index_ == index))
        return this;
    for (MenuItem* child : children_) {
        if (MenuItem* found = child->find(name, index))
            return found;
    }
    return nullptr;
}

QString MenuItem::qtShortcut(const QString& commandKey)
{
    // "Cmd+Option+R" becomes "Ctrl+Alt+R". Each part is rewritten once, and empty parts are kept,
    // so "Cmd++" splits into "Cmd" and two empty parts and joins to "Ctrl++".
    QStringList parts = commandKey.split(QLatin1Char('+'));
    for (QString& part : parts) {
        if (part == QLatin1String("Cmd"))
            part = QStringLiteral("Ctrl");
        else if (part == QLatin1String("Option"))
            part = QStringLiteral("Alt");
        else if (part == QLatin1String("Control"))
            part = QStringLiteral("Meta");
    }
    return parts.join(QLatin1Char('+'));
}

void MenuItem::beginRefresh()
{
    refreshing_ = true;
    pendingEnabled_ = false;
}

void MenuItem::endRefresh()
{
    refreshing_ = false;
    if (action_->isEnabled() != pendingEnabled_)
        action_->setEnabled(pendingEnabled_);
}
