#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfe/forms/ComponenteDaTela.h"
#include "fiscal/nfe/component/CancelamentoDaNota.h"

#include <QWidget>

namespace vx::nfe {

// "Cancelamento de Documento Fiscal Eletrônico - DF-e": the note found by
// order, number or key, the cancellation event sent off the UI thread, and
// the invoice row, the sale lines and the open titles updated in one
// transaction once the authority registered it (135, or 155 out of time).
// The registered event is printed as PDF beside the authority's answer and
// offered to the clerk.
class TFCancelamento : public QWidget
{
    Q_OBJECT

public:
    explicit TFCancelamento(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TFCancelamento() override;

    // The component of each exchange (default: the fiscal settings).
    void setFabricaDeComponente(FabricaDeComponente fabrica) { m_fabrica = std::move(fabrica); }

    void BuscarPorPedido();
    void BuscarPorNumero();
    void BuscarPorChave();
    // "Solicitar Cancelamento".
    void Button2Click();
    bool Ocupado() const { return m_ocupado; }
    // The printout of the last cancellation registered (empty: none).
    QString ArquivoPdf;

Q_SIGNALS:
    void cancelamentoConcluido();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Refused while the authority answers: the row follows the answer.
    void closeEvent(QCloseEvent *event) override;

private:
    void montar();
    void mostrar(const NotaParaCancelar &nota);
    void limparDadosDaNota();
    void definirModeloPelaChave(const QString &chave);
    struct EventoImpresso
    {
        QString arquivo, falha;
    };
    void concluir(const NotaParaCancelar &nota, bool gravar, const QString &justificativa,
                  const RespostaDoCancelamento &resposta, const EventoImpresso &impresso);
    void mostrarStatus(const QString &texto);

    shell::IContextoDoMenu &m_contexto;
    FabricaDeComponente m_fabrica;
    NotaParaCancelar m_nota;
    bool m_achadaPeloPedido = false;
    bool m_ocupado = false;

public:
    QRadioButton *rbNFCe = nullptr, *rbNFe = nullptr;
    QLineEdit *edtPedido = nullptr, *EdtNumNota = nullptr, *edtSerie = nullptr, *EdtNumChave = nullptr,
              *edtProtocolo = nullptr;
    QPlainTextEdit *memoJustificativa = nullptr;
    QPushButton *Button2 = nullptr;
    // The configured layout, shown; the cancellation event does not read it.
    QComboBox *ComboBox1 = nullptr;
    QLabel *lblTipoDFE = nullptr, *lblStatus = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace vx::nfe
