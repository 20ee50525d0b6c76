// Preloaded into a Qt program (LD_PRELOAD) by the start-up benchmark, so that the program ends
// once it has shown its first window, without the program knowing: the program itself is left
// as it is and takes no command line, and the bare baseline window is ended the same way.
//
// A startup function runs as the QCoreApplication is constructed; it watches the application's
// events for the first paint of a top-level widget and then asks the application to quit. The
// request is queued, so that the event-loop turn that painted the window ends as it would; the
// application then closes its windows, returns from exec(), and the program exits as it does
// when the user quits it.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace {

class FirstPaintWatcher : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!exitRequested_ && event->type() == QEvent::Paint) {
            const auto* widget = qobject_cast<const QWidget*>(watched);
            if (widget != nullptr && widget->isWindow()) {
                exitRequested_ = true;
                QMetaObject::invokeMethod(QCoreApplication::instance(), "quit",
                                          Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool exitRequested_ = false;
};

void WatchForTheFirstPaint() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstPaintWatcher(application));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForTheFirstPaint)
