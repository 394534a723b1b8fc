#pragma once

#include "core/util/QtForward.h"
#include "registers/auxiliary/ImportacaoDeCadastros.h"

#include <QDialog>
#include <QFutureWatcher>

#include <atomic>
#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// The import of customers ("T_CLI") or items ("T_ITENS") from another
// system's file. The import runs on a worker with a connection of its own;
// the gauge and the counter follow it, "Cancelar" stops it after the line
// in progress, and the refused lines are listed at the end.
class TF_TesteDAO final : public QDialog
{
    Q_OBJECT
public:
    TF_TesteDAO(shell::IContextoDoMenu &contexto, LeiauteDeImportacao leiaute, QWidget *parent = nullptr);
    ~TF_TesteDAO() override;

    QString Tabela() const;
    bool Importando() const { return m_vigia.isRunning(); }

    QLineEdit *edArquivo = nullptr;
    QPushButton *SpeedButton10 = nullptr, *Button1 = nullptr, *btCancelar = nullptr, *btFechar = nullptr;
    QCheckBox *chkIgnorar = nullptr;
    QProgressBar *Gauge = nullptr;
    QLabel *Label2 = nullptr, *lbContador = nullptr;
    QPlainTextEdit *memoRecusadas = nullptr;

    void SpeedButton10Click();
    void Button1Click();

protected:
    void reject() override;

private:
    void terminar();

    shell::IContextoDoMenu &m_contexto;
    LeiauteDeImportacao m_leiaute;
    // What the worker hands back: the import's result or the message that
    // stopped it before any line.
    struct Saida
    {
        ResultadoDaImportacao resultado;
        QString erro;
    };
    std::shared_ptr<std::atomic<bool>> m_cancelar;
    QFutureWatcher<Saida> m_vigia;
};

} // namespace vx::registers
