#pragma once

#include "core/util/QtForward.h"

#include <QDate>
#include <QList>
#include <QSize>
#include <QString>

#include <Qt>

#include <optional>

namespace vx {

class TStyles;

struct TabelaExportada;

// Header role through which a model tells the declared length of a
// column's text field (0 or absent: not a sized text field); the grid
// sizing below spreads the spare width by it.
constexpr int FieldSizeRole = Qt::UserRole + 0x564;

enum class CaixaDeTexto { Normal, Maiusculas, Minusculas };

// A "dd/mm/aaaa" box's date: none when the box shows only its mask (or
// nothing); a text that is no date raises vx::Error "'31/02/2026' não é
// uma data válida (`nome`)."
std::optional<QDate> DataDaCaixa(const QLineEdit *caixa, const QString &nome);

// Runs a dialog made for one use modally and frees it. A dialog that frees
// itself when it closes (Qt::WA_DeleteOnClose: QDialog::exec deletes it
// before returning) is not freed a second time. Returns exec's result.
int ExecutarEDescartar(QDialog *dialogo);
// A screen opened modally, whatever it is made of: a dialog runs through
// ExecutarEDescartar; any other widget becomes an application-modal window
// the call waits on until it is closed (or frees itself), and is freed then.
// Showing such a screen and freeing it at once would open nothing. Returns
// the dialog's result; QDialog::Rejected for a screen that is no dialog.
int ExecutarTelaEDescartar(QWidget *tela);
// Shows a screen that is no dialog as an application-modal window and
// returns when it is closed, hidden or freed; it is not freed here.
void ExecutarComoModal(QWidget *tela);

// A password box: each letter typed shows as "#", not the platform's bullet.
void MascararSenha(QLineEdit *caixa);

// Every table view of the form gets the theme's title style: the secondary
// colour of the global theme behind white titles.
void AplicaEstiloNasGrades(QWidget *form);
// A click on column title `coluna`: that title turns bold and every other
// normal, or back to normal when it was the bold one. The bold column
// afterwards, -1 when none.
int AlternaTituloEmNegrito(QTableWidget *grid, int coluna);
// The selected cells of the grid painted `fundo` with `texto` letters,
// whether or not the grid has the focus.
void CoresDaSelecao(QAbstractItemView *grid, const QColor &fundo, const QColor &texto);
// The columns share the panel's width in proportion to their widths; a
// column titled "DESCRIÇÃO" gives up 30 pixels.
void AjustaColunasAoPainel(QTableView *grid, QWidget *panel);
// The columns alone: each starts at the width of its title followed by
// `folgaDoTitulo`, the spare client width shared by field length
// (FieldSizeRole); with no sized field every column gets an equal part.
// False when the grid has no model or no column.
bool RepartirColunasPeloTamanho(QTableView *grid, const QString &folgaDoTitulo);
// Widths from the titles, the spare width shared by field length, the grid
// centred in its container.
void AjustaGradeAoConteudo(QTableView *grid, QWidget *container);
// TF_Menu.DimensionarGrid: the same spreading, each column starting at the
// width of its title followed by one letter "A" (AjustaGradeAoConteudo
// starts at the title followed by "AAAAA").
void DimensionarGrid(QTableView *grid, QWidget *formulario);

// The company logo of the theme into the label; a missing file leaves it
// empty.
void carregaicone(QLabel *Image, const TStyles &estilo);

// Scales a form designed for a screen `designWidth` pixels wide to
// `screenWidth` (0: the primary screen's width): size, child geometry and
// fonts.
void EscalaFormulario(QWidget *form, int designWidth, int screenWidth = 0);
void EscalaFormulario1366(QWidget *form, int screenWidth = 0);
void EscalaFormulario1600(QWidget *form, int screenWidth = 0);
void EscalaFormulario1024(QWidget *form, int screenWidth = 0);
void EscalaFormulario1420(QWidget *form, int screenWidth = 0);
// A form drawn to fill a screen `alturaDeProjeto` pixels high, scaled to
// the screen `tela` it opens on: by the screen's height, then, on a
// 1280 x 800, a 1024 x 768 or any 1440-wide screen, by the width of the
// layout drawn for it (1420, `larguraEm1024` and 1600 pixels). Other
// screens get the height alone. A maximised form stays maximised.
void EscalaFormularioATela(QWidget *form, QSize tela, int alturaDeProjeto = 600, int larguraEm1024 = 1360);

// `conteudo` inside a scroll area without a frame: a form taller than the
// screen scrolls its fields while its buttons, kept outside the area, stay
// in reach. Scrolled across too when `direcoes` has Qt::Horizontal (a page
// of the main window, which must not widen it); otherwise the area is as
// wide as the fields need.
QWidget *ComRolagem(QWidget *conteudo, Qt::Orientations direcoes = Qt::Vertical);
// When the window is first shown: its size bounded by the free area of the
// screen it opens on, and moved into that area, so that it opens whole on a
// 1366×768 display.
void CabeNaTela(QWidget *janela);

// Line edits (masked ones too) and editable combo boxes of the form turn
// what is typed into the letter case.
void DefineCaixaDosCampos(QWidget *form, CaixaDeTexto caixa);
// Buttons, tool buttons, tab bars, check boxes and radio buttons of the form
// show the cursor.
void DefineCursorDosBotoes(QWidget *form, Qt::CursorShape cursor);
// Closes every open window except the main form ("F_Menu"), from the last
// to the first; a window that refuses stays open and the rest still close.
void FechaFormulariosAbertos();
// The object still exists as a live widget of the application.
bool FormularioExiste(const QObject *component);
// Shows or hides every static text, the label with the same index and the
// grid columns listed.
void MostraCampos(const QList<QLabel *> &estaticos, const QList<QLabel *> &rotulos, QTableView *grade,
                  const QList<int> &colunas, bool visivel);
// The memo takes at most `tamanho` characters, as the column it is saved
// into holds: typing or pasting past it keeps the first ones.
void LimitaMemo(QPlainTextEdit *memo, int tamanho);
// Scrolls the memo once per line and once more with the scroll action
// (QAbstractSlider::SliderAction); returns the scroll bar's final value.
int RolaMemo(QPlainTextEdit *memo, int acao);

// Writes the grid's visible columns to an .xlsx file the user picks, on a
// worker, then offers to open it. Messages go through the dialog service.
void ExportaGradeParaExcel(QTableView *grid);
// The same export, with the titles in upper case.
void ExportaGradeParaCalc(QTableView *grid);
// The file part of both: asks where to save (`nomeDoArquivo` and the time
// proposed), writes the table on a worker as sheet `nomeDaPlanilha`, then
// offers to open it. The answer arrives on `dono`'s thread; nothing is said
// when `dono` is gone by then.
void ExportaTabelaParaPlanilha(QObject *dono, TabelaExportada tabela, const QString &nomeDoArquivo,
                               const QString &nomeDaPlanilha = {});
// Its parts for exports that write the file themselves (a result streamed
// page by page): the file the user picks (".xlsx" added; empty when he
// cancelled), and the offer to open the written file.
QString EscolheArquivoDaPlanilha(const QString &nomeDoArquivo);
void OfereceAbrirPlanilha(const QString &arquivo);

} // namespace vx
