#pragma once

#include "core/util/QtForward.h"

#include <QDialog>
#include <QString>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Plano de Contas - Receitas e Despesas": one account of the chart at a
// time, loaded by its reduced code, saved through STP_PLCONTA. A synthetic
// account with synthetic accounts below it keeps its summing account, side
// and type; an account still in use cannot be deleted.
class TF_CadContas final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CadContas(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QLineEdit *edtCodRedZ, *edtContaSoma, *edtSubContaSoma, *edtDescContaSoma, *edContabil, *edtHistorico;
    QLabel *lbHistorico;
    QPushButton *btnHistorico;
    void edtHistoricoExit();
    QPushButton *btnCodRedZ, *btnContaSoma, *btnNovo, *btnSalvar, *btnExcluir, *btnFechar;
    QLabel *lbContaSoma;
    QRadioButton *rbDeb, *rbCred, *rbAna, *rbSin;
    QCheckBox *ckCustOp, *ckRestrita, *ckTransf, *cbCustoFixo;

    void edtCodRedZExit();
    // What leaving "Conta Soma" found: no code typed, an account of that
    // code (synthetic or analytic), none, or a failure already reported.
    enum class ContaSoma { Vazia, Sintetica, Analitica, Inexistente, Falhou };
    ContaSoma edtContaSomaExit();
    void btnSalvarClick();
    void btnExcluirClick();
    void LimparFormulario(bool historico);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void travar(bool travado);
    void pesquisar(QLineEdit *caixa, bool soSinteticas);

    void mostrarContabil(const QString &guardado);
    void esquecerContabil();

    shell::IContextoDoMenu &m_contexto;
    // The accounting code as the loaded account holds it and as the mask
    // showed it: while the box shows that text, saving keeps the stored one.
    std::optional<QString> m_contabilGuardado;
    QString m_contabilMostrado;
};

} // namespace vx::finance::forms
