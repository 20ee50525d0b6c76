#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace tessary {

// The window's file-open dialog with its settings kept between uses. Its filter is written
// "Name|pattern|Name|pattern"; the first entry is preselected.
class OpenDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString defaultExt MEMBER defaultExt_)
    Q_PROPERTY(QString filter MEMBER filter_)
    Q_PROPERTY(QString initialDir MEMBER initialDir_)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName)

  public:
    explicit OpenDialog(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

    // Shows the dialog modally over parent, opening where the current file name points, or
    // else in the initial folder. On OK the chosen file becomes the file name.
    bool execute(QWidget* parent);

    // The filter as Qt's name filters ("BLOOD MAP (*.map)").
    [[nodiscard]] QStringList nameFilters() const;

  private:
    QString defaultExt_;
    QString filter_;
    QString initialDir_;
    QString fileName_;
};

}  // namespace tessary
