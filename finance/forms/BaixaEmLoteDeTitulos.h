#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/ControlesDaTela.h"
#include "finance/forms/TelaDaFinanca.h"
#include "finance/payables/BaixaAPagar.h"
#include "finance/receivables/BaixaEmLote.h"

#include <functional>
#include <memory>

namespace vx::finance::forms {

struct FeicaoDoLote;
class LadoDoLote;
class TF_FinalBxLotePag;
class Tf_FinalBxLote;

// The batch settlement of either side: the open titles under the filters,
// marked one by one (a double click or Space marks the current title and
// goes to the next, a letter goes to the first name starting with it,
// marked titles are blue), and "Baixar" settles the marked ones through
// the confirmation of the side. With NEGABXTITUTRAEMP "S" a listed title
// of another company, marked or not, stops it. A settlement empties the
// list until the next query.
//
// "Baixa de Contas a Pagar (em lote)" (`TF_BaixaLotePag`) lists payables by
// due date, company and supplier (F2 looks one up), counts the marked ones
// and opens its confirmation even with none marked; it stays above the
// other windows.
// "Baixa de Contas a Receber (em lote)" (`TF_BaixaLoteRec`) lists
// receivables with their interest and fine at the interest date, by period,
// customer, carrier, payment type, bank number, title, account or remark,
// or by the bank numbers of a return file (those come marked); it totals
// the marked ones, and besides settling them changes their interest ("%"),
// groups them into a new run of instalments ("Agrupar") and registers them
// as boletos online ("Gerar Boletos").
//
// What the two differ in, captions, columns, boxes and their places, is a
// row of data (`FeicaoDoLote`); what each lists, shows, totals and books is
// its side's rules behind a small interface (`LadoDoLote`). A box the side
// does not show is null; a box name each side gives another box ("BitBtn4"
// the payables' "Baixar", the receivables' file button) stands for the
// side's own.
class BaixaEmLoteDeTitulos : public TelaDaFinanca
{
    Q_OBJECT
public:
    BaixaEmLoteDeTitulos(const FeicaoDoLote &feicao, shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~BaixaEmLoteDeTitulos() override;

    // Both sides: the period, the supplier or customer code, the company
    // filter and the company of the register, "Ok", "Fechar", the list.
    QLineEdit *ini = nullptr, *fin = nullptr, *Edit1 = nullptr;
    QComboBox *cbemp = nullptr, *cbempcad = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    QTableWidget *DBGrid1 = nullptr;

    // "F2" beside the supplier or customer code: its lookup, whose code
    // goes into "Edit1" (F2 in the side's filter boxes does the same).
    QPushButton *SpeedButton1 = nullptr;

    // The payable side: the supplier's name, the marked count.
    QLabel *stfor = nullptr, *marcados = nullptr;
    // Shows the confirmation, true when it paid (modal); tests replace it.
    std::function<bool(TF_FinalBxLotePag &)> confirmar;

    // The receivable side.
    QRadioButton *rbEmissao = nullptr, *rbVencimento = nullptr;
    QCheckBox *CheckBox2 = nullptr, *CheckBox1 = nullptr;
    QLabel *stcli = nullptr;
    QComboBox *cbpor = nullptr, *cbtpg = nullptr;
    QLineEdit *Edit2 = nullptr, *edtTitulo = nullptr, *edtConta = nullptr, *edtObs = nullptr, *Edit3 = nullptr,
              *dtjuros = nullptr;
    // "F2" beside "Conta": the account lookup.
    QPushButton *SpeedButton2 = nullptr;
    QLabel *TotPrinc = nullptr, *TotMult = nullptr, *TotJur = nullptr, *TotRec = nullptr, *lbContTit = nullptr;
    QPushButton *BitBtn2 = nullptr, *Button1 = nullptr, *btnagrupar = nullptr, *btnGerarBoletos = nullptr;
    // The answers a screen asks for (InputQuery) and the confirmation
    // dialog's run; tests replace them.
    Pergunta perguntar;
    std::function<int(Tf_FinalBxLote &)> executarConfirmacao;
    // The CA the online registration trusts besides the system's (tests).
    QString caDoRegistro;

    // "Ok": the list from the filters.
    void BitBtn1Click();
    // Marks or unmarks the title of that row and goes to the next.
    void Marcar(int linha);
    void marcar();
    // "Baixar".
    void Baixar();
    // The supplier's or customer's name after its code, and its lookup.
    void Edit1Exit();
    void SpeedButton1Click();
    // The receivable side: "%", "Agrupar", "Gerar Boletos".
    void Button1Click();
    void btnagruparClick();
    void btnGerarBoletosClick();

    const FeicaoDoLote &feicao() const { return m_feicao; }
    const QList<TituloDoLote> &lista() const { return m_aPagar; }
    const QList<TituloDaBaixa> &titulos() const { return m_aReceber; }

protected:
    void aoAbrir() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The list into the grid, and the side's counts.
    void mostrar();
    void mostrarLinha(int linha);

    const FeicaoDoLote &m_feicao;
    QPushButton *m_baixar = nullptr;
    QList<TituloDoLote> m_aPagar;
    QList<TituloDaBaixa> m_aReceber;
    std::unique_ptr<LadoDoLote> m_lado;
};

// The names the menu opens the two sides by, each the batch on its own row.
class TF_BaixaLotePag final : public BaixaEmLoteDeTitulos
{
    Q_OBJECT
public:
    explicit TF_BaixaLotePag(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

class TF_BaixaLoteRec final : public BaixaEmLoteDeTitulos
{
    Q_OBJECT
public:
    explicit TF_BaixaLoteRec(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

// What the two sides of the batch settlement differ in besides their rules.
struct FeicaoDoLote
{
    enum class Lado { Pagar, Receber } lado;
    // Its filters and their places, and the buttons under the list (the
    // last of them closing).
    FormaDaTela<BaixaEmLoteDeTitulos> forma;
    // Left of the buttons: the counts and what else the side shows there.
    QList<LugarNaGrade> rodape;
    // The filter boxes where F2 opens the supplier or customer lookup.
    QList<QLineEdit *BaixaEmLoteDeTitulos::*> caixasDoF2;
    QStringList colunas;
    QString dicaDaGrade;
    // The "Baixar" button, and whether it waits for a title to be marked.
    QPushButton *BaixaEmLoteDeTitulos::*baixar;
    bool baixarSoComMarcados;
};

} // namespace vx::finance::forms
