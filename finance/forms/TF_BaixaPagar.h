#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/TelaDaFinanca.h"
#include "finance/payables/BaixaAPagar.h"

#include <optional>

namespace vx::finance::forms {

// "Baixa Contas a Pagar": pays one open payable title wholly or in part.
// The payables query hands the title through the properties "cod" and
// "cdemp" and the supplier's name as the caption. The questions come first;
// the payment row, the title and the cash-book entries are then written in
// one transaction, and the supplier receipt offered after it.
class TF_BaixaPagar final : public TelaDaFinanca
{
    Q_OBJECT
    Q_PROPERTY(int cod MEMBER cod)
    Q_PROPERTY(int cdemp MEMBER cdemp)
public:
    explicit TF_BaixaPagar(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    int cod = 0;
    int cdemp = 0;

    QLineEdit *tit, *seq, *valor, *vencto, *jp, *total, *dias, *diasP, *DBEdit3, *DBEdit5, *DBEdit4, *DBEdit6,
        *DBEdit2, *DBEdit1, *EdtDataCalc, *codconta, *valorBaixa, *Edit1;
    QLabel *st_conta;
    QComboBox *cbst, *tipo, *port;
    QPushButton *SpeedButton1, *btconf, *BitBtn4;

    void DBEdit3Exit();
    void encargoExit(QLineEdit *caixa);
    void EdtDataCalcExit();
    void codcontaExit();
    void valorBaixaExit();
    void btconfClick();

    const std::optional<TituloAPagar> &titulo() const { return m_titulo; }

    // Asks who signs the supplier receipt (tests answer it).
    Pergunta perguntar;

protected:
    void aoAbrir() override;

private:
    void preencherListas();
    void carregar();
    void calcular();
    QDate dataDaBaixa() const;
    void emitirRecibo(const PedidoDeBaixaAPagar &pedido);

    std::optional<TituloAPagar> m_titulo;
    EncargosAPagar m_encargos;
};

} // namespace vx::finance::forms
