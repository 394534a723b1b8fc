#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/BaixaAPagar.h"
#include "finance/receivables/BaixaEmLote.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

struct FeicaoDaConfirmacao;
class LadoDaConfirmacao;
class Tf_IncCheq;

// The confirmation of a batch settlement, of either side: how many titles
// are marked and what they add up to, the settlement day (typed over only
// with the right to settle with an earlier date), the payment type, the
// carrier and the remark for all of them; "Confirma" asks to go on and
// settles every marked title in full in one transaction.
//
// "Confirma Baixa em Lote" (`TF_FinalBxLotePag`) pays each payable title's
// open balance, checking day, type and carrier before the question, and
// sends the debits to the cash book when the setting or the user says so.
// "Confirmar Baixa em Lote" (`Tf_FinalBxLote`) settles each receivable
// title at its amount due (interest and fine included) into the account
// chosen or the title's own, runs the cheque entry first for a payment type
// that asks for cheques, asks for each cash-book row and for the receipt,
// and prints the receipt after the settlement.
//
// What the two differ in, their captions, box names and places, is a row
// of data (`FeicaoDaConfirmacao`); what each books is its side's rules
// behind a small interface (`LadoDaConfirmacao`).
class ConfirmacaoDoLote : public QDialog
{
    Q_OBJECT
public:
    ~ConfirmacaoDoLote() override;

    QLineEdit *baixa = nullptr, *Edit1 = nullptr;
    QComboBox *tipo = nullptr, *cbpor = nullptr;
    // The number of titles and their total, "qtde" and "total" of the
    // payable side.
    QLabel *StaticText1 = nullptr, *StaticText2 = nullptr;
    QLabel *&qtde = StaticText1;
    QLabel *&total = StaticText2;
    // Confirma and Cancela ("BitBtn2" of the payable side).
    QPushButton *BitBtn1 = nullptr, *BitBtn8 = nullptr;
    QPushButton *&BitBtn2 = BitBtn8;
    // The payable side: the company's logo.
    QLabel *Image = nullptr;
    // The receivable side: the account the settlements go to (blank: each
    // title's own), and how the cheque entry is run (tests replace it).
    QComboBox *cbcta = nullptr;
    std::function<int(Tf_IncCheq &)> executarCheques;

    void BitBtn1Click();

protected:
    ConfirmacaoDoLote(const FeicaoDaConfirmacao &feicao, std::unique_ptr<LadoDaConfirmacao> lado,
                      shell::IContextoDoMenu &contexto, QWidget *parent);

private:
    std::unique_ptr<LadoDaConfirmacao> m_lado;
};

class TF_FinalBxLotePag final : public ConfirmacaoDoLote
{
    Q_OBJECT
public:
    TF_FinalBxLotePag(shell::IContextoDoMenu &contexto, QList<TituloDoLote> marcados, QWidget *parent = nullptr);
};

// What the receivable list hands its confirmation besides the marked
// titles: a receipt is offered when a customer was typed (its code and
// company go to the cheque entry), and the carrier chosen there
// ("0237-BRADESCO") is chosen here too.
struct OrigemDoLote
{
    bool imprecibo = false;
    QString codcli;
    int empcli = 0;
    QString portador;
};

class Tf_FinalBxLote final : public ConfirmacaoDoLote
{
    Q_OBJECT
public:
    Tf_FinalBxLote(shell::IContextoDoMenu &contexto, QList<TituloDaBaixa> marcados, OrigemDoLote origem,
                   QWidget *parent = nullptr);
};

} // namespace vx::finance::forms
