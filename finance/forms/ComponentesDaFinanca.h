#pragma once

// Small pieces the finance screens share: named boxes and buttons, grid
// cells, and the reading of money and date boxes with messages that name
// the box. Internal to finance/forms.

#include "core/ui/FormHelpers.h"
#include "core/util/Currency.h"
#include "core/util/DialogService.h"
#include "core/util/Error.h"
#include "core/util/QtForward.h"

#include <QDate>
#include <QList>
#include <QVariantMap>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <initializer_list>
#include <optional>

namespace vx {
class Session;
}

namespace vx::report {
struct Document;
}

namespace vx {
struct TabelaExportada;
}

namespace vx::finance {
struct Extrato;
struct ItemDaLista;
struct AutorDaBaixa;
}

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance {
struct CabecalhoDaAnalise;
struct FluxoDeCaixa;
}

namespace vx::finance::forms {

QLineEdit *Caixa(QWidget *dono, const char *nome, int tamanho = 0);
QLineEdit *CaixaDeData(QWidget *dono, const char *nome);
// The period boxes "ini" and "fin", both today, side by side with "até"
// between them (and what `depois` adds after them).
QHBoxLayout *PeriodoDeHoje(QWidget *dono, shell::IContextoDoMenu &contexto, QLineEdit *&ini, QLineEdit *&fin,
                           QWidget *depois = nullptr);
// The period boxes given, side by side with "até" between them (and what
// `depois` adds after them), the rest of the row left empty.
QHBoxLayout *LinhaDoPeriodo(QWidget *dono, QLineEdit *ini, QLineEdit *fin, QWidget *depois = nullptr);
// Both period boxes show today.
void PeriodoNoDiaDeHoje(shell::IContextoDoMenu &contexto, QLineEdit *ini, QLineEdit *fin);
// The buttons in a row pushed to the right.
QHBoxLayout *BotoesADireita(const QList<QPushButton *> &botoes);
// The screen laid out top to bottom with these layouts and widgets, in
// order, and its grids styled.
void MontarEmColuna(QWidget *tela, const QList<QObject *> &partes);
// The screen painted with the theme's background and its grids given the
// theme's title style; called once its grids are made.
void CoresDoTema(QWidget *tela, const shell::IContextoDoMenu &contexto);
QPushButton *Botao(QWidget *dono, const char *nome, const QString &texto);
QComboBox *Combo(QWidget *dono, const char *nome, bool editavel = false);
QLabel *Rotulo(QWidget *dono, const char *nome);
QTableWidget *Grade(QWidget *dono, const char *nome, const QStringList &titulos);
QTableWidgetItem *Celula(const QString &texto, bool editavel = false);
// Row `r` of the grid with these read-only cells, cream and light grey in turn.
void LinhaSombreada(QTableWidget *grade, int r, const QStringList &textos);
// The same row shaded by a counter the screen keeps: cream when it ends odd.
void LinhaSombreadaPeloContador(QTableWidget *grade, int r, const QStringList &textos, int contador);
// A grid whose rows LinhaSombreada fills: its selected cells navy with white letters.
void SelecaoDaGradeSombreada(QTableWidget *grade);
// The cash flow by day (date first) or by month (year and month first): the
// two money columns titled "Recebidas"/"Pagas" when consolidated, else
// "AReceber"/"APagar", one shaded row per line. With `contador` every row
// shown raises it by one and takes its colour from the raised value, so the
// colours run on from one consultation to the next.
void MostrarFluxoNaGrade(QTableWidget *grade, const FluxoDeCaixa &fluxo, bool mensal, bool consolidado,
                         int *contador = nullptr);
// The header lines of the cash-flow printout as the screens show them.
CabecalhoDaAnalise CabecalhoDaAnaliseDaTela(const QString &empresa, const QString &ini, const QString &fin, const QDate &hoje,
                                        bool consolidado, bool mensal);
// A cell of the grid is being typed over: the Enter that ends the typing
// reaches the grid too and must only end it.
bool CelulaEmEdicao(const QTableWidget *grade);

// A date box ("dd/mm/yyyy", blanks and mask characters allowed): nothing
// when empty, the date when valid, else an error naming the box.
std::optional<QDate> LerData(const QString &texto, const QString &caixa);
// A money box with the decimal comma; nothing when empty, else the amount or
// an error naming the box.
std::optional<Currency> LerDinheiro(const QString &texto, const QString &caixa);
// A date box that may be left as its empty mask: vx::DataDaCaixa.
using vx::DataDaCaixa;
// A money box as typed (".", "-" and "/" dropped first): 0 when empty or unreadable.
Currency DinheiroDaCaixa(const QLineEdit *caixa);
// Why an amount box's text is refused (a minus, or no number), if it is:
// read by DinheiroDaCaixa it would count as the same amount above zero, or
// as nothing.
std::optional<QString> ValorRecusado(const QLineEdit *caixa);
// A refused amount: told, the focus and the selection left in the box.
bool RecusarValor(QLineEdit *caixa);
// The first of `caixas` whose amount is refused, told as RecusarValor does.
bool RecusarValores(std::initializer_list<QLineEdit *> caixas);
// F2 released in the box (or on any control) runs `acao` (its lookup).
void F2Pesquisa(QWidget *caixa, std::function<void()> acao);
// The combo's list is filled by `encher` each time it drops down; the entry
// chosen stays chosen while the new list has it.
void EncherAoAbrir(QComboBox *combo, std::function<void()> encher);
// F2 in `caixa` opens the lookup of `tabela` ("Nome" from `nome`, "Código"
// from `codigo`) and types the code chosen into the box.
void F2PesquisaDoCodigo(QLineEdit *caixa, shell::IContextoDoMenu &contexto, const QString &tabela, const QString &nome,
                        const QString &codigo);
// The company lists of a query: "Empresa Cad:" every code, the filter a
// blank entry (data 0) and every code; each entry holds its code as data
// too, for the screens that read the choice by data.
void EncherEmpresas(Session &session, QComboBox *cadastro, QComboBox *filtro);
// The company's short name for a printout: `todas` when no company is chosen.
QString ApelidoParaRelatorio(Session &session, const QString &empresa, const QString &todas);
// `apelido` shows the short name of the company picked in `empresa` (its
// data the code; blank when none is picked).
void MostrarApelidoDaEmpresa(shell::IContextoDoMenu &contexto, QComboBox *empresa, QLabel *apelido);
// A whole number box; nothing when empty.
std::optional<int> LerInteiro(const QString &texto, const QString &caixa);

// A box that shows what the screen computes: no typing, no focus.
void SomenteLeitura(QLineEdit *caixa);

// The boxes drawn flat: one plain line of the palette's dark colour around
// each, no sunken edge; a disabled one keeps its greyed background.
void CaixasPlanas(const QList<QLineEdit *> &caixas);

// The box's length bounds what is typed, not a stored value put into it by a
// lookup or a row of a list (a supplier code of five digits in a box of
// four, a row's invoice of ten characters): `PorNaCaixa` keeps that one
// whole, and a box under `LimitarAoDigitar` takes its own length again as
// soon as its text is shortened or cleared.
void LimitarAoDigitar(QLineEdit *caixa);
void PorNaCaixa(QLineEdit *caixa, const QString &texto);

// The day of a settlement: today, typed over only by a user with the right
// to settle with an earlier date. True when the user has it.
bool PrepararDataDaBaixa(QLineEdit *caixa, shell::IContextoDoMenu &contexto);
// Who settles: the logged company, the user in upper case, whether an administrator.
AutorDaBaixa AutorDaBaixaAtual(shell::IContextoDoMenu &contexto);
// A settlement's first checks: a refusal is shown and, when the day lies
// ahead (`dataAFrente`), the focus goes to the day box. False when refused.
bool ValidarADataDaBaixa(const std::function<void()> &validar, bool dataAFrente, QWidget *caixaDaData);
// The day typed in a settlement's day box, else `hoje`.
QDate DataDaBaixa(const QLineEdit *caixa, const QDate &hoje);
// `sair` runs when the focus leaves `controle` for another control of the
// screen (not for its own pop-up, nor another window), when `quando`, given
// why the focus left, allows it.
void AoSairParaOutroControle(QWidget *controle, std::function<void()> sair,
                             std::function<bool(Qt::FocusReason)> quando = {});
// A date box whose mask is not filled ends no editing when it is left, so
// `sair` runs then on the focus leaving it: a half-typed date gets the
// box's own check. A button clicked answers for itself, and a message or
// another window taking the focus does not count as leaving.
void AoSairDaDataIncompleta(QLineEdit *caixa, std::function<void()> sair);
// True when the date box shows a date, or only its mask (when `vaziaServe`).
bool DataDaCaixaServe(const QLineEdit *caixa, bool vaziaServe);
// The payment types that move the cash book as "003 - NAME" with the code
// as data, by code or by name.
void EncherTiposQueLancamNoCaixa(QComboBox *tipo, Session &session, bool porNome);

// What is typed in the box becomes upper case (or lower case).
void MaiusculasAoDigitar(QLineEdit *caixa, bool minusculas = false);
// A combo of a register's rows: the text shown, the code as the item's
// data; with `branco` a blank first item (0).
void EncherCombo(QComboBox *combo, const QList<ItemDaLista> &itens, bool branco);
// Codes listed as their own text ("SELECT CDEMP, CDEMP").
QList<ItemDaLista> ItensDosCodigos(const QList<int> &codigos);
// A combo of a register's rows: a first item `primeiro` (data 0; blank by
// default), then the code with at least `digitos` digits, " - " and the
// text, the code as the item's data.
void EncherComboComCodigo(QComboBox *combo, const QList<ItemDaLista> &itens, const QString &primeiro = {},
                          int digitos = 3);
// The code of the item chosen in such a combo; none for the blank one.
std::optional<int> CodigoEscolhido(const QComboBox *combo);
// A blank entry and each user who recorded a settlement of `tabela` (a
// program-given table name), in order.
void EncherUsuariosDasBaixas(QComboBox *combo, Session &session, const QString &tabela);
// The customer lookup (F2) over t_cli with the usual columns; the chosen
// code, empty when the user cancelled.
// Which columns the customer lookup shows besides the name and the code:
// with or without the phone and fax.
enum class ColunasDoCliente { ComFones, SemFones };
QString PesquisarCliente(shell::IContextoDoMenu &contexto, ColunasDoCliente colunas = ColunasDoCliente::ComFones);

// Writes the report as "Relatorio.pdf" in the Vendrix home (replaced in one
// step, so a viewer never opens half a file) and opens it with the
// system's viewer (a terminal with none is told where the file is);
// vx::Error when it cannot be written, so the screen keeps what the printout
// would have settled (marks, shades) and its handler tells why.
void AbrirRelatorioPdf(const report::Document &documento);

// The statement's rows for a spreadsheet: every field, the status and the
// transfer flag included.
TabelaExportada TabelaDoExtrato(const Extrato &extrato);

// Called from a form's destructor: its boxes no longer call the form when
// they lose the focus while the form is being taken apart.
void DesligarCaixas(QWidget *form);

// The keys of a screen that types a cheque's fields: Enter goes on from
// every box, past the customer's lookup button `busca`, and a point typed
// in a value is its comma.
void TeclasDosCamposDoCheque(QWidget *tela, QWidget *busca, const QList<QWidget *> &valores);

// The question a screen asks for a value (InputQuery): the text typed, or
// nothing when cancelled. Screens hold one so that tests can answer it.
using Pergunta = std::function<std::optional<QString>(const QString &titulo, const QString &rotulo,
                                                      const QString &valorInicial)>;
Pergunta PerguntaPadrao(QWidget *dono);

// What "Inclusão em Lote" asks before it generates instalments, as typed:
// how many, and how many days apart ("0" when they fall on the same day of
// each month, which is not asked).
struct PedidoDoLote
{
    QString quantidade, intervalo;
};
// Nothing when the user cancels either question.
std::optional<PedidoDoLote> PerguntarLote(const Pergunta &perguntar, bool mesAMes);
// The instalments of "Inclusão em Lote" were written: the user is told and
// the next run starts with "D" (same day of each month) unticked.
void LoteGerado(QCheckBox *mesAMes);

// The row of buttons under a form's fields: `aEsquerda`, the free space,
// then `aDireita`.
QHBoxLayout *BarraDeBotoes(const QList<QWidget *> &aEsquerda, const QList<QWidget *> &aDireita);

// A place of a form's grid of fields: a label (no control) or one of the
// form's controls by its object name, at its row and column, over as many
// columns.
struct LugarNaGrade
{
    QString rotulo;
    const char *controle;
    int linha, coluna, colunas = 1;
};
// The grid of the form's labels and controls at their places.
QGridLayout *GradeDosLugares(QWidget *tela, const QList<LugarNaGrade> &lugares);

// The registry's screen `classe` run modally over `dono` with these
// properties, and freed; an installation without it says that the screen
// `legenda` is not available.
void AbrirModal(shell::IContextoDoMenu &contexto, const QString &classe, const QString &legenda, QWidget *dono,
                const QVariantMap &propriedades = {});

// Whether a settlement also goes to the cash book: always when the setting
// "Integração Direta com o Livro Caixa" is on, else when the user answers
// "Incluir no livro caixa?" with yes.
bool LancarNoLivroCaixa(shell::IContextoDoMenu &contexto);

// Row `linha` taken out of the grid with the grid's signals held: no cell
// or current-row handler runs while the screen's list and its grid differ.
void TirarLinhaDaGrade(QTableWidget *grade, int linha);

// The result grid of a report screen: Esc in it closes the window, Enter
// takes the focus to the print button.
void GradeDoRelatorio(QTableWidget *grade, QDialog *janela, QPushButton *imprimir);

// A page that needs the period was chosen without one: the message, the
// first page shown again without running the page handler, the focus in `ini`.
void PedirPeriodo(QTabWidget *paginas, QLineEdit *ini);

// The grid's scroll bar brought to its end fetches the next page while the
// query holds more.
void PaginarAoRolar(QTableWidget *grade, QObject *dono, const std::function<bool()> &haMais,
                    const std::function<void()> &carregarMais);

// A title list read a page at a time: the rows read so far, how many rows
// the whole query holds (`total`) and how many the user took out of the
// list since it was read (`tiradas`). The next page starts after the rows
// the query has given, those taken out among them.
template <class Linha>
class PaginasDaLista
{
public:
    // `buscar(lidas)` reads the rows of the query after its first `lidas`;
    // `mostrar(desde)` shows the list from that row on.
    PaginasDaLista(QList<Linha> &linhas, std::function<qint64()> total, std::function<qint64()> tiradas,
                   std::function<QList<Linha>(int lidas)> buscar, std::function<void(int desde)> mostrar)
        : m_linhas(linhas), m_total(std::move(total)), m_tiradas(std::move(tiradas)), m_buscar(std::move(buscar)),
          m_mostrar(std::move(mostrar))
    {
    }

    bool haMais() const { return m_linhas.size() + m_tiradas() < m_total(); }
    // The next page appended and shown from where it starts; a failed
    // fetch is told and the list stays as it was.
    void carregarMais()
    {
        try {
            const int desde = int(m_linhas.size());
            m_linhas += m_buscar(desde + int(m_tiradas()));
            m_mostrar(desde);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    // Every page left, for what needs the whole query (printing,
    // exporting); a page that adds nothing (a failed fetch, already told)
    // ends it.
    void carregarTodas()
    {
        while (haMais()) {
            const qsizetype antes = m_linhas.size();
            carregarMais();
            if (m_linhas.size() == antes)
                break;
        }
    }
    // The first row `achou` accepts, reading the pages not read yet as
    // needed; -1 when the whole query holds none.
    int procurar(const std::function<bool(const Linha &)> &achou)
    {
        for (int r = 0;; ++r) {
            if (r == m_linhas.size()) {
                if (!haMais())
                    return -1;
                carregarMais();
                if (r == m_linhas.size())
                    return -1;
            }
            if (achou(m_linhas[r]))
                return r;
        }
    }
    // The grid's scroll bar at its end fetches the next page.
    void paginarAoRolar(QTableWidget *grade, QObject *dono)
    {
        PaginarAoRolar(grade, dono, [this] { return haMais(); }, [this] { carregarMais(); });
    }

private:
    QList<Linha> &m_linhas;
    std::function<qint64()> m_total, m_tiradas;
    std::function<QList<Linha>(int)> m_buscar;
    std::function<void(int)> m_mostrar;
};

// Row `r` of a title list: its cells, those `editavel` names typed over
// in the grid, in the row's text colour and background (an invalid colour
// leaves the grid's own).
void LinhaDaListaDeTitulos(QTableWidget *grade, int r, const QStringList &textos,
                           const std::function<bool(int coluna)> &editavel, const QColor &cor,
                           const QColor &fundo = {});
// The grid's current row when the list shown in it has that row, else -1.
int LinhaAtualDaLista(const QTableWidget *grade, qsizetype linhas);

// The period boxes moved by whole months ("<" and ">" beside them): false,
// the user told, when either box holds no date.
bool DeslocarMesDoPeriodo(QLineEdit *ini, QLineEdit *fin, int meses);

// The keys of a list whose titles are marked one by one: Space marks the
// current row, a letter (A to Z) goes to the first row whose name starts
// with it. True when the key was one of those.
bool TeclaDaListaDeMarcar(QTableWidget *grade, QEvent *e, int linhas, const std::function<QString(int)> &nome,
                          const std::function<void()> &marcar);

} // namespace vx::finance::forms
