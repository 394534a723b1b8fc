/*
 * Runs the service-order lookup as a modal dialog and turns the row under the cursor into an
 * integer code. setConsulta checks the query, resets the state and waits in exec(); meanwhile
 * btPesquisarClick fills m_resultado and copies it to the grid. The code is then read from
 * m_resultado at the grid's current row, so both must keep the same row order. ConsultarNoModulo
 * wraps this for callers and prepares what "Novo" opens.
 */
#include "registers/forms/Tf_consultaModuloOrdemServico.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "registers/forms/ControlesDaOS.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace vx::registers {

Tf_consultaModuloOrdemServico::Tf_consultaModuloOrdemServico(Session &session, QWidget *dono)
    : QDialog(dono), m_session(session)
{
    setObjectName(u"f_consultaModuloOrdemServico"_s);
    setWindowTitle(u"Pesquisa"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    raiz->addLayout(linha);
    linha->addWidget(new QLabel(u"Procurar..."_s, this));
    edPesquisa = CaixaDoCadastro(this, "edPesquisa", 100);
    linha->addWidget(edPesquisa, 1);
    // The search button carries its glyph only; the tip names it.
    btPesquisar = BotaoDaBarra(this, linha, "btPesquisar", QString());
    btPesquisar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btPesquisar->setToolTip(u"Pesquisar"_s);
    gResult = GradeDaOS(this, "gResult", {});
    // The grid's key events go to the grid itself, so the dialog needs this filter to see Enter
    // being pressed and released there.
    gResult->installEventFilter(this);
    raiz->addWidget(gResult, 1);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btNovo = BotaoDaBarra(this, botoes, "btNovo", u"Novo"_s);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", u"Fechar"_s);
    // Stays off until a search brings at least one row.
    btFechar->setEnabled(false);
    connect(btPesquisar, &QPushButton::clicked, this, &Tf_consultaModuloOrdemServico::btPesquisarClick);
    connect(btNovo, &QPushButton::clicked, this, &Tf_consultaModuloOrdemServico::btNovoClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(gResult, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    ui::TeclasDaTela::de(this).enterFaz(edPesquisa, [this] {
        btPesquisarClick();
        gResult->setFocus(Qt::TabFocusReason);
        return false;
    });
}

// Accepts null, which leaves "Novo" without a form. Turning the form's "btNovo" off also has an
// effect on the accessory register, which closes after a save when it finds that button disabled.
void Tf_consultaModuloOrdemServico::setFormulario(QDialog *formulario)
{
    m_formulario = formulario;
    if (!formulario)
        return;
    for (QPushButton *b : formulario->findChildren<QPushButton *>())
        if (b->objectName() == u"btNovo"_s || b->objectName() == u"btExcluir"_s)
            b->setEnabled(false);
}

int Tf_consultaModuloOrdemServico::setConsulta(const QStringList &campos, const QStringList &titulos,
                                               const QString &Tabela, const QString &CampoRetorno,
                                               const QString &filtro)
{
    const std::optional<ConsultaDoModulo> conhecida =
        ConsultasDoModulo::Conhecida(campos, Tabela, CampoRetorno, filtro);
    // Titles and fields are paired by position, so their counts must agree.
    if (!conhecida || titulos.size() != campos.size())
        throw Error(u"Pesquisa não prevista nesta tela."_s, Tabela);
    // The query that runs is the known one; only the titles come from the caller.
    m_consulta = *conhecida;
    m_consulta.titulos = titulos;
    gResult->clear();
    gResult->setRowCount(0);
    gResult->setColumnCount(int(titulos.size()));
    gResult->setHorizontalHeaderLabels(titulos);
    // Whatever an earlier call left is dropped before the dialog shows, so closing it without a
    // search returns 0 and not an old code.
    m_pesquisou = false;
    m_enterNaGrade = false;
    m_resultado = {};
    btFechar->setEnabled(false);
    edPesquisa->clear();
    edPesquisa->setFocus();
    exec();
    int codigo = 0;
    const int r = gResult->currentRow();
    int indice = -1;
    // The return column is found by name, ignoring case, so its place in the result does not
    // matter.
    for (int k = 0; k < m_resultado.colunas.size() && indice < 0; ++k)
        if (m_resultado.colunas[k].compare(m_consulta.campoRetorno, Qt::CaseInsensitive) == 0)
            indice = k;
    // With the cursor on row 2 and the return column at index 0, the code is the first value of
    // the third result row. A value that is not a number gives 0.
    if (m_pesquisou && r >= 0 && r < m_resultado.linhas.size() && indice >= 0)
        codigo = m_resultado.linhas[r].value(indice).toInt();
    m_resultado = {};
    m_pesquisou = false;
    return codigo;
}

void Tf_consultaModuloOrdemServico::btPesquisarClick()
{
    // On an error the previous rows remain, both in the grid and in m_resultado, so the two still
    // match.
    try {
        m_resultado = PesquisarNoModulo(m_session, m_consulta, edPesquisa->text());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    m_pesquisou = true;
    gResult->setRowCount(0);
    // Maps each grid column to its place in the result: fields {a, b} over result columns {B, A}
    // give {1, 0}. A field absent from the result gets -1 and shows blank cells.
    QList<int> indices;
    for (const QString &c : m_consulta.campos) {
        int i = -1;
        for (int k = 0; k < m_resultado.colunas.size(); ++k)
            if (m_resultado.colunas[k].compare(c, Qt::CaseInsensitive) == 0)
                i = k;
        indices << i;
    }
    for (const QVariantList &l : m_resultado.linhas) {
        const int r = gResult->rowCount();
        gResult->insertRow(r);
        for (int c = 0; c < indices.size(); ++c)
            gResult->setItem(r, c, new QTableWidgetItem(indices[c] >= 0 ? l.value(indices[c]).toString().trimmed() : QString()));
    }
    // Selecting the first row gives Enter and setConsulta a current row at once.
    if (gResult->rowCount() > 0)
        gResult->setCurrentCell(0, 0);
    btFechar->setEnabled(gResult->rowCount() > 0);
}

void Tf_consultaModuloOrdemServico::btNovoClick()
{
    // Tag 1 is tested first, so a product lookup uses only its own function, even when that is
    // empty. The refusal text shows only when there is no form to open.
    if (Tag == 1) {
        if (registroDeProdutos)
            registroDeProdutos();
    } else if (m_formulario) {
        m_formulario->exec();
    } else if (!recusaDoRegistro.isEmpty()) {
        MensagemOK(recusaDoRegistro);
    }
    // Searches again with the same text, so that a record just registered can appear in the grid.
    btPesquisarClick();
}

bool Tf_consultaModuloOrdemServico::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter chooses when it is released in the grid, and only an Enter
    // pressed there: the release of the Enter that searched in the box
    // reaches the grid, which has just taken the focus, and must not close
    // the lookup on a row nobody chose.
    if (objeto == gResult && (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease)) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (evento->type() == QEvent::KeyPress) {
                // The press is only noted and still reaches the grid. The release clears the note
                // as it reads it, so one press can close the dialog once at most.
                m_enterNaGrade = true;
            } else if (std::exchange(m_enterNaGrade, false)) {
                accept();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The service-order lookup with the register a screen of another area
// keeps (created for the call, freed afterwards; none when that area's
// screen is not installed).
int ConsultarNoModulo(shell::IContextoDoMenu &c, QWidget *dono, const ConsultaDoModulo &consulta,
                     const QString &registro, int tag)
{
    // Declared before the dialog and so destroyed after it, which keeps the pointer given to
    // setFormulario valid for as long as the dialog exists.
    std::unique_ptr<QWidget> formulario;
    QString recusa;
    // A product lookup is left out here because its register is created at each click on "Novo".
    if (!registro.isEmpty() && tag != 1 && c.Telas().existe(registro)) {
        // Choosing a row needs no right to register one: without the
        // register's right the lookup opens all the same, and "Novo" says why
        // it opens nothing.
        try {
            formulario.reset(c.Telas().criar(registro, c, dono));
        } catch (const shell::AcessoNegado &e) {
            recusa = e.message();
        }
    }
    Tf_consultaModuloOrdemServico dialogo(c.DM().Conexao(), dono);
    dialogo.Tag = tag;
    dialogo.recusaDoRegistro = recusa;
    // The function captures the context by reference; it is called while setConsulta below is
    // waiting, when the context is still alive.
    if (tag == 1 && c.Telas().existe(registro))
        dialogo.registroDeProdutos = [&c, dono, registro] {
            std::unique_ptr<QWidget> produtos(c.Telas().criar(registro, c, dono));
            if (auto *d = qobject_cast<QDialog *>(produtos.get()))
                d->exec();
        };
    // With no screen, or one that is not a dialog, the cast gives null and "Novo" falls back to
    // the refusal text, if there is one.
    dialogo.setFormulario(qobject_cast<QDialog *>(formulario.get()));
    try {
        return dialogo.setConsulta(consulta.campos, consulta.titulos, consulta.tabela, consulta.campoRetorno,
                                   consulta.filtro);
    } catch (const Error &e) {
        // A lookup that is refused is reported and gives 0, the same answer as choosing nothing.
        MensagemDoErro(e);
        return 0;
    }
}

} // namespace vx::registers
