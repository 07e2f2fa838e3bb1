#pragma once
// Every core kept busy while it lives, by spinning child processes of its own:
// the console then reads its events late and in batches, as on a loaded machine.
#include <QProcess>
#include <QThread>
#include <memory>
#include <vector>

namespace desktop {

class BusyCores {
public:
    BusyCores()
    {
        for (int i = 0; i < QThread::idealThreadCount(); ++i) {
            auto spinner = std::make_unique<QProcess>();
            spinner->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            m_spinners.push_back(std::move(spinner));
        }
    }
    ~BusyCores()
    {
        for (auto& spinner : m_spinners) {
            spinner->kill();
            spinner->waitForFinished(5000);
        }
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::vector<std::unique_ptr<QProcess>> m_spinners;
};

} // namespace desktop
