#pragma once

#include "core/db/ConnectionInfo.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/util/Currency.h"
#include "core/util/QtForward.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStyledItemDelegate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vx {
class Session;
class TDM;
struct TEnderecoDoCep;
}

namespace vx::shell {
class IContextoDoMenu;
class TDMRotinas;
}

namespace vx::ui {
class TeclasDaTela;
}

namespace vx::registers {

// A button of a register's button row, named for tests and never the
// dialog's default (Enter moves between fields in these forms).
QPushButton *BotaoDaBarra(QWidget *dono, QBoxLayout *barra, const char *nome, const QString &texto);

// The names for tests of a register's four buttons.
struct NomesDaBarra
{
    const char *novo, *salvar, *excluir, *fechar;
};
// The row under a register's fields, added to `raiz`: "&Novo", "&Salvar",
// "&Excluir" and "&Fechar", in that order, each a BotaoDaBarra.
void BarraDoCadastro(QWidget *dono, QBoxLayout *raiz, const NomesDaBarra &nomes, QPushButton *&novo,
                     QPushButton *&salvar, QPushButton *&excluir, QPushButton *&fechar);

// The "Imagens" page of a rental register: four pictures, two by two,
// named "Image1" to "Image4".
QWidget *PaginaDeImagens(QWidget *dono, QLabel *(&imagens)[4]);

// A grid named for tests that picks whole rows, one at a time, with no row
// numbers.
QTableWidget *GradeDeLinhas(QWidget *dono, const char *nome, const QStringList &titulos);

// A read-only grid of a register named for tests: whole rows, one at a
// time, no row numbers, the last column taking the room left.
QTableWidget *GradeDoCadastro(QWidget *dono, const char *nome, const QStringList &titulos);

// "Empresa Cad:": every company's code in ascending order, the first chosen.
void PreencherEmpresas(QComboBox *caixa, Session &session);

// The shared F2 lookup on `tabela`: the chosen row's `retorno`, trimmed;
// empty when nothing was chosen or the lookup could not run (its message
// shown).
QString ConsultarCodigoNaTabela(shell::IContextoDoMenu &contexto, const QString &tabela, const QStringList &campos,
                                const QStringList &titulos, const QString &retorno,
                                const QList<shell::FiltroDaConsulta> &filtros = {}, const QStringList &formatos = {});

// The shared F2 lookup of a customer by name, fantasy name, address,
// documents or code: the chosen customer's code, as ConsultarCodigoNaTabela.
QString ConsultarClienteNaTabela(shell::IContextoDoMenu &contexto);

// "Informações Gerais" of the customer, opened by its registered name and
// shown modally; a program without that screen says so.
void AbrirInformacoesDoCliente(shell::IContextoDoMenu &contexto, int cdcli, int cdemp, QWidget *dono);

// The main connection's parameters, for a worker that opens a connection
// of its own; none when the connection cannot be made (its message shown).
std::optional<TVendrixDbConnectionInfo> ParametrosDaConexao(shell::IContextoDoMenu &contexto);

// The CNPJ service asked for `cnpj` (digits) once its check digits hold:
// true when it knew the company, whose data are then in `rotinas.Pessoa`.
// A wrong CNPJ, a failing service or an unknown CNPJ is told to the user,
// and what was typed stays.
bool BuscarPessoaPeloCnpj(shell::TDMRotinas &rotinas, const QString &cnpj);

// The postal code typed in `cep` (its digits) looked up through the data
// module, which registers the state, city and district when missing: the
// address found, or none when the lookup failed (its message shown).
std::optional<TEnderecoDoCep> BuscarEnderecoDoCep(TDM &dm, const QLineEdit *cep);

// An address box filled from a postal code: street and complement in upper
// case, country "BRA", state, city and district added to their lists when
// missing and chosen; the focus goes to the street. Boxes not given are left.
struct CaixasDoEndereco
{
    QLineEdit *logradouro = nullptr, *complemento = nullptr;
    QComboBox *pais = nullptr, *estado = nullptr, *cidade = nullptr, *bairro = nullptr;
};
void MostrarEnderecoDoCep(const TEnderecoDoCep &endereco, const CaixasDoEndereco &caixas);

// The box drawn in the button-face colour while it has the focus and white
// otherwise, so the field being typed into stands out.
void DestacarCampoEmFoco(QLineEdit *caixa);

// The box is left only when the focus goes to another control of its window:
// a window taking the focus (a lookup, a message box, another program) or a
// list dropping down leaves it where it is, so its edit-finished signal, and
// the work tied to it, comes when the user really moves on. Installed after
// the window's own filters on the box, which then do not see such a move.
void SairSoParaOutroControle(QLineEdit *caixa);

// A box of a register, named for tests, taking at most `tamanho`
// characters (0: no bound).
QLineEdit *CaixaDoCadastro(QWidget *dono, const char *nome, int tamanho);
// A money or rate box read as typed ("1.234,56"): empty is zero; any other
// text raises vx::Error naming the box, so nothing is saved from it.
Currency ValorDaCaixa(const QLineEdit *caixa, const QString &nome);

// Every connection from the form's descendants to the form goes: a window
// being destroyed hides itself, and the box losing the focus must not run a
// handler of the part already destroyed. Called by the forms' destructors.
void DesligarDoFormulario(QObject *formulario);

// What is typed into the edit comes out in upper case, the cursor kept.
void EmMaiusculas(QLineEdit *edit);
void EmMinusculas(QLineEdit *edit);

// The keys of a register's boxes, declared through ui::TeclasDaTela: Enter
// moves to the next control, a box marked for numbers refuses any key but
// the digits (and the extra characters given) with a carriage return
// followed by "Informe somente números!", and F2 runs the box's lookup.
class TeclasDoCadastro final : public QObject
{
public:
    explicit TeclasDoCadastro(QWidget *formulario) : QObject(formulario), m_formulario(formulario) {}

    void Avancar(QWidget *controle);
    void SomenteNumeros(QWidget *controle, const QString &extras = {});
    void AoF2(QWidget *controle, std::function<void()> consulta);
    // F2 alone: the box's Enter and digits are declared through the screen's
    // keys (ui::TeclasDaTela).
    void SoF2(QWidget *controle, std::function<void()> consulta);
    // Enter in this control runs the action (a save) in place of moving on.
    void AoEnter(QWidget *controle, std::function<void()> acao);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *m_formulario;
    QHash<QObject *, std::function<void()>> m_consultas;
};

// An amount box whose keys the screen's rule leaves unsaid: a "." typed is
// its decimal comma, and any key but a digit, the comma and the thousands
// point is dropped without a word.
void CaixaDeValorSilenciosa(QWidget *formulario, QLineEdit *caixa);

// A grid's text cells hold no more than their columns keep (column index →
// width), typed or pasted, so what is shown is what is stored.
class LimiteDasCelulas final : public QStyledItemDelegate
{
public:
    LimiteDasCelulas(QHash<int, int> larguras, QObject *dono) : QStyledItemDelegate(dono), m_larguras(std::move(larguras)) {}
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;

private:
    QHash<int, int> m_larguras;
};

} // namespace vx::registers
