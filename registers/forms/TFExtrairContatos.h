#pragma once

#include "core/util/QtForward.h"
#include "registers/auxiliary/ExtratorDeContatos.h"

#include <QDialog>
#include <QFutureWatcher>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Importar Contatos": the files listed become contacts of the logged
// company, read on a worker with a connection of its own.
class TFExtrairContatos final : public QDialog
{
    Q_OBJECT
public:
    explicit TFExtrairContatos(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TFExtrairContatos() override;

    bool Extraindo() const { return m_vigia.isRunning(); }

    QLineEdit *EdtCaminhoArquivo = nullptr;
    QPlainTextEdit *memoListaArquivos = nullptr;
    QPushButton *SpeedButton1 = nullptr, *BitBtn2 = nullptr, *Button1 = nullptr, *BitBtn1 = nullptr;

    void BitBtn2Click();
    void Button1Click();

protected:
    void reject() override;

private:
    struct Saida
    {
        ResultadoDaExtracao resultado;
        QString erro;
    };
    void terminar();

    shell::IContextoDoMenu &m_contexto;
    QFutureWatcher<Saida> m_vigia;
};

} // namespace vx::registers
