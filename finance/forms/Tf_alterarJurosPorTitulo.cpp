/*
 * Changes one value, daily interest or costs, on a list of titles chosen by the calling screen.
 * The two forms share this code and differ in a ValorAlteradoNosTitulos record, which holds the
 * texts and the functions that read, change, save and show the value. The caller gives the title
 * keys before showing the form; showEvent loads the titles into m_titulos and mostrar() draws
 * them. BitBtn1Click saves to the database first and then updates m_titulos to match.
 */
#include "finance/forms/Tf_alterarJurosPorTitulo.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/forms/ComponentesDaFinanca.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// The entries are matched to the record's members by position. The display function is left out
// here, so mostrar() falls back to a plain number with two decimals.
ValorAlteradoNosTitulos Juros()
{
    return {"Tf_alterarJurosPorTitulo",
            u"Altera Juros"_s,
            u"Percentual de Juros"_s,
            u"Aplicar Juros Nos Título"_s,
            u"Juros do Dia"_s,
            u"Percentual de Juros Invalido."_s,
            [](const TituloDoJuros &t) { return t.jurdia; },
            [](TituloDoJuros &t, Currency v) { t.jurdia = v; },
            [](Session &s, const QList<ChaveDoTitulo> &c, Currency v) { AlterarJurosDosTitulos(s, c, v); }};
}

// Same order as in Juros(), with a display function added at the end.
ValorAlteradoNosTitulos Custas()
{
    return {"Tf_alterarCustasPorTitulo",
            u"Alterar Custas"_s,
            u"Valor da Custa"_s,
            u"Aplicar Custas Nos Título"_s,
            u"Custas"_s,
            u"Valor de Custa Invalido."_s,
            [](const TituloDoJuros &t) { return t.custas; },
            [](TituloDoJuros &t, Currency v) { t.custas = v; },
            [](Session &s, const QList<ChaveDoTitulo> &c, Currency v) { AlterarCustasDosTitulos(s, c, v); },
            // Costs are money: "1.500,00".
            [](Currency v) { return DinheiroExibido(v); }};
}

} // namespace

Tf_alterarJurosPorTitulo::Tf_alterarJurosPorTitulo(shell::IContextoDoMenu &contexto, QWidget *parent)
    : Tf_alterarJurosPorTitulo(contexto, Juros(), parent)
{
}

Tf_alterarCustasPorTitulo::Tf_alterarCustasPorTitulo(shell::IContextoDoMenu &contexto, QWidget *parent)
    : Tf_alterarJurosPorTitulo(contexto, Custas(), parent)
{
}

Tf_alterarJurosPorTitulo::Tf_alterarJurosPorTitulo(shell::IContextoDoMenu &contexto, ValorAlteradoNosTitulos valor,
                                                   QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_valor(std::move(valor))
{
    setObjectName(QString::fromLatin1(m_valor.objeto));
    setWindowTitle(m_valor.titulo);
    lbCliente = new QLabel(this);
    lbCliente->setObjectName(u"lbCliente"_s);
    grade = Grade(this, "grade", {u"Número do Título"_s, u"Sequência"_s, m_valor.coluna});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    edValorPercentual = Caixa(this, "edValorPercentual");
    ui::TeclasDaTela::de(this).decimal(edValorPercentual);
    cbAplicar = new QCheckBox(m_valor.aplicar, this);
    // Starts ticked: unless the user clears it, the value goes to the whole list and not just the
    // selected row.
    cbAplicar->setChecked(true);
    BitBtn1 = Botao(this, "BitBtn1", u"+"_s);
    btFechar = Botao(this, "btFechar", u"Fechar"_s);
    btCancelar = Botao(this, "btCancelar", u"Cancelar"_s);
    auto *taxa = new QHBoxLayout;
    taxa->addWidget(new QLabel(m_valor.rotulo, this));
    taxa->addWidget(edValorPercentual);
    taxa->addWidget(cbAplicar);
    taxa->addWidget(BitBtn1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btFechar);
    b->addWidget(btCancelar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lbCliente);
    l->addWidget(grade);
    l->addLayout(taxa);
    l->addLayout(b);
    // The theme's background, as on every screen, and its grid titles.
    CoresDoTema(this, contexto);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_alterarJurosPorTitulo::BitBtn1Click);
    connect(btFechar, &QPushButton::clicked, this, &Tf_alterarJurosPorTitulo::btFecharClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_alterarJurosPorTitulo::setStrCodAuto(const QString &listCodigo)
{
    // The list is built by the calling screen from its own keys; anything
    // that is not a whole number is left out rather than sent anywhere.
    m_autocods.clear();
    // For example, "12, x7,,15" gives 12 and 15: the spaces are trimmed, the empty part is skipped
    // and "x7" is not a number.
    for (const QString &parte : listCodigo.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = parte.trimmed().toInt(&ok);
        if (ok)
            m_autocods << n;
    }
}

void Tf_alterarJurosPorTitulo::setLbCliente(const QString &desCliente)
{
    lbCliente->setText(desCliente);
}

// The callback runs when the form closes, through btFecharClick or reject(), so what it captures
// must live until then.
void Tf_alterarJurosPorTitulo::setExecProcedure(std::function<void()> proc)
{
    m_proc = std::move(proc);
}

// Loads the titles on opening, so setStrCodAuto() has to be called before. If the load fails, the
// message is shown and the form still opens.
void Tf_alterarJurosPorTitulo::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    try {
        m_titulos = TitulosParaJuros(m_contexto.DM().Conexao(), m_autocods);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    mostrar();
    // Selects the first row so that a value can be applied to a single title right away.
    if (!m_titulos.isEmpty())
        grade->setCurrentCell(0, 0);
}

// Row r shows m_titulos[r]. BitBtn1Click relies on this to find the selected title, so the grid
// must not be sorted on its own.
void Tf_alterarJurosPorTitulo::mostrar()
{
    grade->setRowCount(int(m_titulos.size()));
    for (int r = 0; r < m_titulos.size(); ++r) {
        const TituloDoJuros &t = m_titulos[r];
        grade->setItem(r, 0, Celula(QString::number(t.nrtit)));
        grade->setItem(r, 1, Celula(QString::number(t.seqtit)));
        const Currency v = m_valor.ler(t);
        grade->setItem(r, 2, Celula(m_valor.exibir ? m_valor.exibir(v) : v.toString(2, false)));
    }
}

// Applies the typed value to the whole list or to the selected row. Empty, unreadable and negative
// input is refused; zero is accepted and clears the value.
void Tf_alterarJurosPorTitulo::BitBtn1Click()
{
    const auto taxa = Currency::parse(edValorPercentual->text().trimmed());
    if (edValorPercentual->text().trimmed().isEmpty() || !taxa || taxa->isNegative()) {
        MensagemOK(m_valor.invalido);
        edValorPercentual->setFocus();
        return;
    }
    // Is -1 when no row is selected; the key list then stays empty in single-row mode and nothing
    // is saved.
    const int atual = grade->currentRow();
    QList<ChaveDoTitulo> chaves;
    if (cbAplicar->isChecked()) {
        for (const TituloDoJuros &t : m_titulos)
            chaves << t.chave;
    } else if (atual >= 0 && atual < m_titulos.size()) {
        chaves << m_titulos[atual].chave;
    }
    if (chaves.isEmpty())
        return;
    try {
        // If saving throws, the method returns before m_titulos is touched, so the grid goes on
        // showing the old values.
        m_valor.gravar(m_contexto.DM().Conexao(), chaves, *taxa);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The change is already in the database, so Cancel could not undo it and is disabled. The flag
    // makes reject() tell the caller about it.
    m_alterou = true;
    btCancelar->setEnabled(false);
    for (TituloDoJuros &t : m_titulos)
        if (chaves.contains(t.chave))
            m_valor.mudar(t, *taxa);
    mostrar();
    // In single-row mode the selection moves down for the next title: with three rows, row 0 leads
    // to row 1, while the last row, 2, stays selected.
    if (!cbAplicar->isChecked() && atual + 1 < m_titulos.size())
        grade->setCurrentCell(atual + 1, 0);
    else if (atual >= 0)
        grade->setCurrentCell(atual, 0);
}

// Esc and the window's close button also end up here, even with Cancel disabled. The caller is
// told just when something was saved.
void Tf_alterarJurosPorTitulo::reject()
{
    if (m_alterou && m_proc)
        m_proc();
    QDialog::reject();
}

// Runs the callback whether or not a value changed, and closes with accept(), which does not pass
// through reject(), so it is not run twice.
void Tf_alterarJurosPorTitulo::btFecharClick()
{
    if (m_proc)
        m_proc();
    accept();
}

} // namespace vx::finance::forms
