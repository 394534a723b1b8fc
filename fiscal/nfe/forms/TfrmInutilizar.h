#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfe/forms/ComponenteDaTela.h"

#include <QWidget>

namespace vx::nfe {

// "Inutilização de numeração NF-e": a range of one model, series and year
// checked against the recorded invoices, sent off the UI thread, and the
// protocol shown when the authority homologated it; the company's counter
// then moves past a range that reached it.
class TfrmInutilizar : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmInutilizar(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    // A request still running gives the normal cursor back.
    ~TfrmInutilizar() override;
    void setFabricaDeComponente(FabricaDeComponente fabrica) { m_fabrica = std::move(fabrica); }

    // "Inutilização".
    void Button1Click();

Q_SIGNALS:
    void inutilizacaoConcluida();

protected:
    // Refused while the request runs: the numbering follows the answer.
    void closeEvent(QCloseEvent *event) override;

private:
    shell::IContextoDoMenu &m_contexto;
    FabricaDeComponente m_fabrica;
    bool m_ocupado = false;

public:
    QRadioButton *rbNFCe = nullptr, *rbNFe = nullptr;
    QLineEdit *EditAno = nullptr, *EdtSerie = nullptr, *EditIni = nullptr, *EditFim = nullptr;
    QPlainTextEdit *EditJustInutilizacao = nullptr;
    QPushButton *Button1 = nullptr, *btn_fechar = nullptr;
    QLabel *status = nullptr;
};

} // namespace vx::nfe
