#pragma once

#include "core/util/QtForward.h"

#include <QDialog>
#include <QFutureWatcher>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Backup e Restore": a backup of the database into a file, checked before
// it is kept, and the restore of one, after which the program ends. Both
// run on a worker behind the processing window.
class Tf_bck final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_bck(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_bck() override;

    // How the program ends after a restore (the application's quit unless
    // replaced).
    void DefinirEncerramento(std::function<void()> encerrar) { m_encerrar = std::move(encerrar); }
    // From the work's start until its outcome is told: the worker's future
    // ends before its watcher's signal reaches this thread.
    bool Trabalhando() const { return m_trabalhando; }

    QTabWidget *paginas = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit3 = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr,
                *BitBtn1 = nullptr;

    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void reject() override;

private:
    enum class Trabalho { Backup, Restore };
    void iniciar(Trabalho trabalho, const QString &arquivo);
    void terminar();

    shell::IContextoDoMenu &m_contexto;
    std::function<void()> m_encerrar;
    Trabalho m_trabalho = Trabalho::Backup;
    QFutureWatcher<QString> m_vigia; // the failure's message; empty on success
    bool m_trabalhando = false;
};

} // namespace vx::registers
