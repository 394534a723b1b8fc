#pragma once

#include "core/util/QtForward.h"
#include "sales/cash/TCaixaRecPix.h"
#include "sales/counter/RecebimentoPix.h"

#include <QDialog>

#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The PIX payment window of the counter and the order tabs: borderless,
// on top, the status band, the QR code and the amount. The caller sets
// ConfiguracaoCaixaRecPix (and the sale's customer), shows it modally and
// reads confirmou and VLRECEBIDO afterwards. Esc or a click on the picture
// cancels; the rules are RecebimentoPix's.
class TF_CaixaRecPIX : public QDialog, private IVisaoRecPix
{
    Q_OBJECT
public:
    explicit TF_CaixaRecPIX(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_CaixaRecPIX() override;

    TCaixaRecPix *ConfiguracaoCaixaRecPix = nullptr;
    // The charge's payer when a valid CPF or CNPJ identifies them.
    DevedorDoPix DevedorDaVenda;

    QLabel *pnFluxoStatus = nullptr;
    QLabel *lbstatus = nullptr;
    QFrame *Panel3 = nullptr;
    QLabel *imFluxoQRCode = nullptr;
    QLabel *lbvalor = nullptr;

    void FormShow();
    void imFluxoQRCodeClick();
    void AbortarRecebimento(const QString &motivo);
    // The flow once the window was shown (null before).
    RecebimentoPix *Fluxo() const { return m_fluxo.get(); }
    ITemporizadorRecPix &tmConsultarPagto() { return m_tmConsultarPagto; }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // Esc.
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void MostrarFaixa(const QString &texto, const QColor &cor) override;
    void MostrarStatus(const QString &texto) override;
    void MostrarValor(const QString &texto) override;
    void MostrarQRCode(const QString &texto) override;
    void MostrarImagem(const QByteArray &png) override;
    void HabilitarImagem(bool habilitada) override;
    void Mensagem(const QString &texto) override;
    void Fechar(bool confirmado) override;
    void Iniciar();
    int ladoDaImagem() const;

    shell::IContextoDoMenu &m_contexto;
    TemporizadorQt m_tmConsultarPagto;
    // Declared after the timer it drives, so it goes first.
    std::unique_ptr<RecebimentoPix> m_fluxo;
    bool m_mostrado = false;
    bool m_fechando = false;
};

} // namespace vx::sales
