#pragma once

// The parts the order screen (TForm_Vendas) is composed of, top to bottom:
// the customer and payment header with the credit strip, the item entry
// line with its other-unit panel, the tax deductions, the item details and
// the footer with the totals and the screen's buttons. Each part builds and
// names its controls; every field, list and button reports its keys to the
// screen (`teclas`), which keeps the behaviour.

#include "core/util/QtForward.h"
#include "sales/orders/entry/CreditoDoCliente.h"

#include <QWidget>

namespace vx::sales {

class ParteDoCliente final : public QWidget
{
    Q_OBJECT
public:
    ParteDoCliente(QObject *teclas, QWidget *dono);

    // The customer code as the field shows it, five digits.
    void MostrarCodigo(int cdcli);
    void MostrarCliente(int cdcli, const QString &nome);
    // The credit strip: overdue and due titles, pendencies and cheques, the
    // overdue titles and returned cheques in red.
    void MostrarCredito(const pedidos::PainelDeCredito &painel);

    QLineEdit *DBEdit180, *nomecli, *DBEdit3, *prop;
    QPushButton *BitBtn6, *Bt_Inforcli, *StaticText6, *SpeedButton10, *zas, *BitBtn1;
    QComboBox *cbfpg, *cbtipo, *NomeTab;
    QCheckBox *cborcamento;
    QPushButton *Vencer, *vencidas, *cheques, *Credito, *Pedencias;
    QLabel *StaticText1;

signals:
    // A credit button pressed: the customer's financial detail in `modo`
    // ("Vencer", "Vencidos", "Cheques", "Pendencias", "Saldo"), with the
    // dialog's button `botao` ("Fechar", "Importar"; none for the rest).
    void detalheDoCredito(const QString &modo, const QString &botao);
};

class ParteDaEntrada final : public QWidget
{
public:
    ParteDaEntrada(QObject *teclas, QWidget *dono);

    QLineEdit *DBEdit1, *DBEdit187, *DBEdit4, *Edit2, *DBEdit2, *DBEdit190, *DBEdit191;
    QWidget *Panel2;
    QLabel *LbUnd;
    QComboBox *CbUnd;
    QLineEdit *Edit1;
};

// "Panel16": the deductions per tax of a representative company; hidden at first.
class ParteDasDeducoes final : public QWidget
{
public:
    ParteDasDeducoes(QObject *teclas, QWidget *dono);

    // One of the percentage or value edits of the deductions.
    QLineEdit *campo(QObject *o) const;

    QLineEdit *EdtPercICMS, *EdtVlICMS, *EdtPercIPI, *EdtVlIPI, *EdtPercPIS, *EdtVlPIS, *EdtPercCOFINS, *EdtVlCOFINS;
};

// "Panel1": the prices, stock and note of the item being typed; hidden at first.
class ParteDosDetalhes final : public QWidget
{
public:
    explicit ParteDosDetalhes(QWidget *dono);

    QLabel *precomin, *precoven, *saldoEst, *precopromo, *custo, *lbvlatac, *obsitem, *Label25;
};

class ParteDoRodape final : public QWidget
{
public:
    ParteDoRodape(QObject *teclas, QWidget *dono);

    // The customer's limit, what of it is used and what is left.
    void MostrarLimite(const pedidos::PainelDeCredito &painel);

    QLabel *qtditem, *limite, *usado, *disponivel, *dbedit183, *DBText2, *PesoTotal, *Label23;
    QComboBox *cbempcad;
    QLineEdit *DBEdit5, *DBEdit185;
    QPushButton *SpeedButton2, *SpeedButton5, *dbgvenEditButton, *BitBtn2, *bt_Concluir, *grafico, *SpeedButton9,
        *SpeedButton4;
};

} // namespace vx::sales
