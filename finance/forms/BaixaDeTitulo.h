#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/ControlesDaTela.h"
#include "finance/forms/TelaDaFinanca.h"
#include "finance/payables/BaixaAPagar.h"
#include "finance/receivables/BaixaDeReceber.h"

#include <QDate>

#include <functional>
#include <optional>

namespace vx::finance::forms {

struct FeicaoDaBaixa;

// The settlement of one open title, of either side, wholly or in part: the
// days overdue, the charges and the total due on the settlement date, the
// amount, payment type, carrier and account the user confirms; the checks
// of the title come before the question, then the settlement row, the
// title and the cash-book entries are written in one transaction and the
// receipt offered after it.
//
// "Baixa Contas a Pagar" (`TF_BaixaPagar`) pays a payable title the
// payables query hands through the properties "cod" and "cdemp", with the
// supplier's name as the caption, and offers the supplier's receipt.
// "Baixar Título - Receber" (`TF_BaixaRec`) settles a receivable title its
// openers hand through "autocod" and "cdemp" (the collection summary also
// "Database", its base date, and "Tag" 5); opened from the menu the
// user picks the title by number and instalment or by bank number. The
// cheques of a payment type that asks for them come first, and the
// receipts are printed after it.
//
// What the two differ in, from captions and messages to the boxes each
// shows, their names, labels and places, is a row of data (`FeicaoDaBaixa`);
// a box the side does not show is null. A box name each side gives another
// box ("DBEdit3" the daily interest of a payable, the carrier of a
// receivable) stands for the side's own.
class BaixaDeTitulo : public TelaDaFinanca
{
    Q_OBJECT
    Q_PROPERTY(int cod MEMBER cod)
    Q_PROPERTY(int autocod MEMBER autocod)
    Q_PROPERTY(int cdemp MEMBER cdemp)
    Q_PROPERTY(QDate Database MEMBER Database)
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    BaixaDeTitulo(const FeicaoDaBaixa &feicao, shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // The title's key: "cod" of a payable, "autocod" of a receivable.
    int cod = 0;
    int autocod = 0;
    int cdemp = 0;
    QDate Database;
    int Tag = 0;

    // Both sides.
    QLineEdit *tit = nullptr, *seq = nullptr, *valor = nullptr, *vencto = nullptr, *jp = nullptr, *total = nullptr,
              *valorBaixa = nullptr, *DBEdit1 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit5 = nullptr,
              *DBEdit6 = nullptr;
    QComboBox *tipo = nullptr;
    QLabel *st_conta = nullptr;
    QPushButton *btconf = nullptr;
    // The payable side: daily interest (DBEdit3), its total (DBEdit5), fine
    // (DBEdit4), office fee (DBEdit6), other expenses (DBEdit2), discount
    // (DBEdit1), the date, the account and the remark.
    QLineEdit *dias = nullptr, *diasP = nullptr, *DBEdit2 = nullptr, *EdtDataCalc = nullptr, *codconta = nullptr,
              *Edit1 = nullptr;
    QComboBox *cbst = nullptr, *port = nullptr;
    QPushButton *SpeedButton1 = nullptr, *BitBtn4 = nullptr;
    // The receivable side: bank number (DBEdit14), daily interest %
    // (DBEdit5) and its amount, fine % (DBEdit6) and its amount, costs
    // (DBEdit13), discount (DBEdit1), the carrier (DBEdit3) and account
    // (DBEdit4) codes with their pick-lists, the remark (DBEdit15).
    QLineEdit *DBEdit14 = nullptr, *baixa = nullptr, *Ddias = nullptr, *juros = nullptr, *multa = nullptr,
              *DBEdit13 = nullptr, *DBEdit15 = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr, *DBLookupComboBox3 = nullptr, *cbempcad = nullptr;
    QCheckBox *ImpRec = nullptr, *CheckBox1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QTableWidget *DBGrid1 = nullptr;

    // Asks who signs the supplier receipt (tests answer it).
    Pergunta perguntar;
    // The cheque entry of a payment type that asks for cheques: the
    // accepted cheques, or nothing when the user left it. Tests replace it.
    std::function<std::optional<QList<ChequeRecebido>>(const TituloParaBaixa &titulo, Currency aReceber)>
        entradaDeCheques;

    void btconfClick();
    // The payable side's boxes left.
    void DBEdit3Exit();
    void encargoExit(QLineEdit *caixa);
    void EdtDataCalcExit();
    void codcontaExit();
    void valorBaixaExit();
    // The receivable side's.
    void segExit();
    void DBEdit14Exit();
    void DBGrid1Escolher(int linha);
    void baixaExit();
    void portadorExit();
    void DBEdit4Exit();
    void jurosExit();

    const FeicaoDaBaixa &feicao() const { return m_feicao; }
    const std::optional<TituloParaBaixa> &titulo() const { return m_titulo; }
    const std::optional<TituloAPagar> &tituloAPagar() const { return m_aPagar; }

protected:
    void aoAbrir() override;

private:
    bool aPagar() const;
    void ligarPagar();
    void ligarReceber();
    QDate dataDaBaixa() const;
    std::optional<QString> nomeDaConta(const QString &codigo) const;
    bool acimaDoTotal(Currency pago, Currency total) const;
    bool confirmar() const;
    // The payable side's amounts: the charges, the discount and the payment.
    QList<QLineEdit *> caixasDeValorAPagar() const;

    void preencherListasAPagar();
    void preencherListasAReceber();
    void abrirAPagar();
    void abrirAReceber();
    void carregarAPagar();
    // From the boxes; `deixada` is the box just left, if any.
    void calcularAPagar(const QWidget *deixada = nullptr);
    // The charges, the discount and the amount due the boxes give.
    EncargosAPagar encargosDasCaixas() const;
    // A discount that takes the amount due below zero: told, the focus left
    // in the discount box; `deixada` is the box just left, if any.
    bool recusarDescontoAcimaDoDevido(const QWidget *deixada) const;
    void baixarAPagar();
    void emitirReciboAPagar(const PedidoDeBaixaAPagar &pedido);

    void carregar(const TituloParaBaixa &titulo);
    void esvaziar();
    // Recomputes from the boxes; `reporValor` puts the total in "PAGO:".
    void calcular(bool reporValor);
    Currency dinheiro(QLineEdit *caixa) const;
    // A cost or discount box's amount: the title's stored one while the box
    // shows it, else what was typed.
    Currency guardadoOuDigitado(QLineEdit *caixa, Currency guardado) const;
    int tipoEscolhido() const;
    // The row of "Portador" of a carrier code, its leading zeros aside; -1
    // for none.
    int indiceDoPortador(const QString &codigo) const;
    void receber();
    void emitirRecibo(const PedidoDeBaixa &pedido, const BaixaFeita &feita);

    const FeicaoDaBaixa &m_feicao;
    QLineEdit *m_data = nullptr;
    std::optional<TituloAPagar> m_aPagar;
    // The carriers of "Portador", in the list's order.
    QList<ItemDaLista> m_portadores;
    EncargosAPagar m_encargos;
    std::optional<TituloParaBaixa> m_titulo;
    CalculoDaBaixa m_calculo;
    QList<TituloParaBaixa> m_encontrados;
    // The title came by number and instalment and nothing was changed
    // since: a typed interest amount then sets the daily rate.
    bool m_taxaPelosJuros = false;
};

// The names the menu, the queries and the collection desk open the two
// sides by, each the settlement on its own row.
class TF_BaixaPagar final : public BaixaDeTitulo
{
    Q_OBJECT
public:
    explicit TF_BaixaPagar(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

class TF_BaixaRec final : public BaixaDeTitulo
{
    Q_OBJECT
public:
    explicit TF_BaixaRec(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

// What the two sides of the settlement differ in.
struct FeicaoDaBaixa
{
    enum class Lado { Pagar, Receber } lado;
    QString confirmacao;
    // Its boxes, labels and places; the bar's marks at the left and its
    // buttons at the right, the last of them closing.
    FormaDaTela<BaixaDeTitulo> forma;
};

} // namespace vx::finance::forms
