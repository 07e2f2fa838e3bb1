#pragma once

#include "platform/contacts/ProcessStarter.h"

#include <QObject>

namespace pultora::contacts {

// The program's starter: one QProcess per start, without input, its output
// dropped. Programs still running when the starter goes are ended with it.
class QProcessStarter : public QObject, public ProcessStarter {
    Q_OBJECT
public:
    explicit QProcessStarter(QObject* parent = nullptr) : QObject(parent) {}
    void start(const QString& program, const QStringList& arguments, Done done) override;
};

}
