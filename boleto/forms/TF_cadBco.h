#pragma once

#include "core/entities/TT_BCO.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::boleto::forms {

// "Cadastro de Bancos e Portadores": one row of T_BCO per bank account or
// carrier, with its agreement, counters and PIX settings. Nothing is
// written until "Salvar" is confirmed.
class TF_cadBco final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_cadBco(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // Bound to the row (object names are the columns').
    QLineEdit *DBEdit1, *DEBAN, *AGENCIA, *DIGAGENCIA, *CONTA, *DIGCONTA, *BCO_LIM, *CARTEIRA, *VARCARTEIRA, *CEDENTE,
        *DIGCEDENTE, *CONTRATO, *CBHOST, *REMESSA, *NRBOLETO, *LOTE, *CONTABIL, *TXEMISBOL, *CodTransmissao, *CNPJConta;
    QCheckBox *ATIVO, *EMITEBOL, *digital;
    QComboBox *TIPOCOB, *LAYOUT;
    // "Informações Para Receber PIX".
    QLineEdit *ChavePIX, *ClientID, *ClientSecret, *CaminhoDoCert, *SenhaDoCert;
    QComboBox *TipoChavePIX, *PSP, *Ambiente;
    QLabel *imgErroChave, *imgErroCertificado, *lbErroCertificado, *lbConta;
    QToolButton *imSantanderErroCertificadoPFX, *SpeedButton3;
    QPushButton *bNovo, *bSalvar, *bSair;

    void DBEdit1Exit();         // loads the carrier of the code
    void bSalvarClick();
    void Novo();
    void SpeedButton3Click();   // F2
    // The certificate box: `escolhido` (empty: none chosen) and the check.
    void EscolherCertificado(const QString &escolhido);
    void VerificarCertificado();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void limpar();
    void limparPix();
    void preencher(const TT_BCO &conta);
    TT_BCO editada() const;
    void chaveMudou();

    shell::IContextoDoMenu &m_contexto;
    TT_BCO m_carregada;
    bool m_consultando = false;
};

} // namespace vx::boleto::forms
