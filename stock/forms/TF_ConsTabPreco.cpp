/*
 * Lists products at a percentage rate above or below their base price, shows them in a grid, and
 * prints or exports them. The combos are filled from the database on the first showing. Choosing a
 * table only loads its rate and direction into the inputs; Listar then works from those inputs,
 * which the user may have changed. Its result stays in m_lista, which the grid follows row for row
 * and which the printouts and the export read. The table, group and sub-group combos each have a
 * list of codes with the same indexes, whose entry 0 stands for no choice.
 */
#include "stock/forms/TF_ConsTabPreco.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "stock/forms/CamposDeCodigo.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/ImpressosDaConsulta.h"
#include "stock/products/ConsultasDoCadastroDeProdutos.h"
#include "stock/products/ListasDoEstoque.h"

#include <QCheckBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

// Builds and wires the widgets without touching the database; that waits for the first showing.
// The context is kept by reference, so it must outlive the window.
TF_ConsTabPreco::TF_ConsTabPreco(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ConsTabPreco"_s);
    setWindowTitle(u"Tabela de Preço"_s);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    cbtab = Nomeado<QComboBox>(this, "cbtab");
    cbgru = Nomeado<QComboBox>(this, "cbgru");
    auto *subgrupos = Nomeado<ui::ListaAoAbrir>(this, "cbsubgrupo");
    // Read again each time it drops down: the sub-groups of the chosen group.
    subgrupos->antes = [this] { preencherSubgrupos(); };
    cbsubgrupo = subgrupos;
    Edit2 = Nomeado<QLineEdit>(this, "Edit2");
    Edit2->setText(u"0,00"_s);
    Edit3 = Nomeado<QLineEdit>(this, "Edit3");
    Edit1 = Nomeado<QLineEdit>(this, "Edit1");
    RadioButton1 = new QRadioButton(u"Acréscimo"_s, this);
    RadioButton2 = new QRadioButton(u"Desconto"_s, this);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    RadioButton1->setChecked(true);
    cbatacado = Nomeado<QCheckBox>(this, "cbatacado");
    cbatacado->setText(u"Atacado"_s);
    sldsn = Nomeado<QCheckBox>(this, "sldsn");
    sldsn->setText(u"Mostrar sem saldo"_s);
    sldsn->setChecked(true);
    DateTimePicker1 = Nomeado<QDateTimeEdit>(this, "DateTimePicker1");
    DateTimePicker1->setDisplayFormat(u"dd/MM/yyyy"_s);
    CheckBox1 = Nomeado<QCheckBox>(this, "CheckBox1");
    CheckBox1->setText(u"Relatório Zebrado"_s);
    CheckBox1->setChecked(true);
    CheckBox2 = Nomeado<QCheckBox>(this, "CheckBox2");
    CheckBox2->setText(u"Imprimir no Formato Matricial"_s);
    cbimpsaldo = Nomeado<QCheckBox>(this, "cbimpsaldo");
    cbimpsaldo->setText(u"Imprimir Saldo"_s);
    Imagem = new QRadioButton(u"Imagem"_s, this);
    Retrato = new QRadioButton(u"Retrato"_s, this);
    Imagem->setObjectName(u"Imagem"_s);
    Retrato->setObjectName(u"Retrato"_s);
    // The rate's sign and the print's layout are two choices: buttons of one
    // window would otherwise untick each other across both.
    for (const auto &[a, b] : {std::pair{RadioButton1, RadioButton2}, std::pair{Imagem, Retrato}}) {
        auto *escolha = new QButtonGroup(this);
        escolha->addButton(a);
        escolha->addButton(b);
    }
    Imagem->setChecked(true);
    // The order here sets both the place in the grid and the Tab order. An empty label marks a
    // widget that carries its own text.
    const QList<std::pair<QString, QWidget *>> campos{
        {u"Tabela"_s, cbtab},        {u"Taxa %"_s, Edit2},    {QString(), RadioButton1}, {QString(), RadioButton2},
        {u"Grupo"_s, cbgru},         {u"SubGrupo"_s, cbsubgrupo}, {u"Descrição"_s, Edit3}, {u"Fabricante"_s, Edit1},
        {u"Validade da Tabela:"_s, DateTimePicker1}, {QString(), cbatacado}, {QString(), sldsn}, {QString(), cbimpsaldo}};
    for (int i = 0; i < campos.size(); ++i) {
        if (!campos.at(i).first.isEmpty())
            g->addWidget(new QLabel(campos.at(i).first), i / 4 * 2, i % 4);
        // Four fields to a band, each band taking a row of labels and a row of inputs beneath.
        // "SubGrupo", i = 5, has its label at row 2, column 1 and its combo at row 3, column 1.
        g->addWidget(campos.at(i).second, i / 4 * 2 + 1, i % 4);
        // Enter and Tab walk the inputs in the order they are shown.
        if (i > 0)
            setTabOrder(campos.at(i - 1).second, campos.at(i).second);
    }
    v->addLayout(g);
    auto *op = new QHBoxLayout;
    auto *RadioGroup1 = Nomeado<QGroupBox>(this, "RadioGroup1");
    RadioGroup1->setTitle(u"Impressão"_s);
    auto *impressao = new QHBoxLayout(RadioGroup1);
    impressao->addWidget(Imagem);
    impressao->addWidget(Retrato);
    for (QWidget *w : QList<QWidget *>{CheckBox1, CheckBox2, RadioGroup1})
        op->addWidget(w);
    op->addStretch();
    v->addLayout(op);
    grade = GradeDoEstoque(this, "grade",
                           {u"Código"_s, u"Descrição"_s, u"Und"_s, u"Marca"_s, u"Preço Normal"_s, u"Preço Tabela"_s},
                           1);
    // The Delete key reaches the grid first, so eventFilter catches it there.
    grade->installEventFilter(this);
    v->addWidget(grade, 1);
    auto *b = new QHBoxLayout;
    b->addWidget(new QLabel(u"Total de Registros"_s));
    lbTotal = Nomeado<QLabel>(this, "lbTotal");
    b->addWidget(lbTotal);
    b->addStretch();
    btOk = new QPushButton(u"OK"_s, this);
    btExcluir = new QPushButton(u"Excluir"_s, this);
    btExcluir->setToolTip(u"Excluir da lista de impressão"_s);
    btImprimir = new QPushButton(u"Imprimir"_s, this);
    btExcel = new QPushButton(u"Excel"_s, this);
    btFechar = new QPushButton(u"Fechar"_s, this);
    for (QPushButton *p : {btOk, btExcluir, btImprimir, btExcel, btFechar}) {
        // Push buttons in a QDialog are auto-default, so Enter in an input would click one of
        // them; here Enter has to move on to the next input.
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    v->addLayout(b);
    connect(btOk, &QPushButton::clicked, this, [this] { Listar(); });
    // The clicked signal comes only from the user, so the setChecked(true) above does not start a
    // listing before the window has its data.
    connect(sldsn, &QCheckBox::clicked, this, [this] { Listar(); });
    connect(cbatacado, &QCheckBox::clicked, this, [this] { Listar(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(btExcel, &QPushButton::clicked, this, [this] { Excel(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // This signal also fires when code changes the index, which is why the filling in showEvent
    // and the removal in escolherTabela silence the combo first.
    connect(cbtab, &QComboBox::currentIndexChanged, this, [this] { escolherTabela(); });
    connect(cbgru, &QComboBox::activated, this, [this] { preencherSubgrupos(); });
    // Wide enough for a whole description (40 characters) beside the other
    // columns, inside a 1366x768 screen.
    resize(1000, 620);
    ui::TeclasDaTela::de(this)
        .enterAvanca({cbtab, Edit2, RadioButton1, RadioButton2, cbgru, cbsubgrupo, Edit3, Edit1, DateTimePicker1,
                      cbatacado, sldsn, CheckBox1, CheckBox2, cbimpsaldo, Imagem, Retrato})
        .decimal(Edit2);
}

void TF_ConsTabPreco::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event) || m_aberta)
        return;
    // The lists are filled once. A later showing keeps them and the user's choices instead of
    // appending all the entries again.
    m_aberta = true;
    try {
        Session &s = m_contexto.DM().Conexao();
        // The first item added moves the index from -1 to 0, which would run escolherTabela while
        // the list is still being filled.
        cbtab->blockSignals(true);
        cbtab->addItem(u"< Nenhuma >"_s);
        // Entry 0 pairs with "< Nenhuma >", so that a combo index can be used directly on
        // m_tabelas. Codes and entries must be added together to stay in step.
        m_tabelas = {0};
        ConsultasDoCadastroDeProdutos consultas(s);
        for (const CodigoEDescricao &t : consultas.TabelasDePreco()) {
            m_tabelas << t.codigo;
            // The code is padded to two digits: table 7 shows as "07 - " and its description.
            cbtab->addItem(u"%1 - %2"_s.arg(t.codigo, 2, 10, QChar(u'0')).arg(t.descricao.trimmed()));
        }
        cbtab->blockSignals(false);
        // No signal blocking is needed here: cbgru is connected through activated, which only a
        // user's choice emits.
        cbgru->addItem(u"< Todos >"_s);
        m_grupos = {0};
        for (const CodigoEDescricao &g : consultas.GruposPorCodigo()) {
            m_grupos << g.codigo;
            cbgru->addItem(u"%1 - %2"_s.arg(g.codigo, 3, 10, QChar(u'0')).arg(g.descricao.trimmed()));
        }
        // Until the list first drops down it offers the first group's
        // sub-groups.
        preencherSubgrupos(m_grupos.size() > 1 ? std::optional(m_grupos.at(1)) : std::nullopt);
        const QString atacadista = ListasDoEstoque(s).AtacadistaDaEmpresa(m_contexto.EmpresaAtual().CDEMP());
        // Hiding the box also switches wholesale off, since atacado() ignores a hidden box even
        // when it is ticked.
        cbatacado->setVisible(atacadista.toUpper() == u"S"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Outside the try, so the validity has a date even when the lists could not be read.
    DateTimePicker1->setDateTime(m_contexto.Relogio().now());
}

void TF_ConsTabPreco::preencherSubgrupos()
{
    std::optional<qint64> grupo;
    if (cbgru->currentIndex() > 0)
        grupo = m_grupos.value(cbgru->currentIndex());
    preencherSubgrupos(grupo);
}

void TF_ConsTabPreco::preencherSubgrupos(std::optional<qint64> grupo)
{
    // Read before clear(), which would empty it.
    const QString atual = cbsubgrupo->currentText();
    try {
        cbsubgrupo->clear();
        cbsubgrupo->addItem(u"< Todos >"_s);
        m_subgrupos = {0};
        for (const CodigoEDescricao &sg : ConsultasDoCadastroDeProdutos(m_contexto.DM().Conexao()).SubgruposPorCodigo(grupo)) {
            m_subgrupos << sg.codigo;
            cbsubgrupo->addItem(u"%1 - %2"_s.arg(sg.codigo, 3, 10, QChar(u'0')).arg(sg.descricao.trimmed()));
        }
        // The choice stays while the chosen group still has it.
        cbsubgrupo->setCurrentIndex(qMax(0, cbsubgrupo->findText(atual)));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Changes only the rate and its direction. The rows already listed keep their prices until the
// next Listar.
void TF_ConsTabPreco::escolherTabela()
{
    if (cbtab->currentIndex() <= 0) {
        Edit2->setText(u"0"_s);
        RadioButton1->setChecked(true);
        return;
    }
    try {
        // An empty result means the table no longer exists; a failed query goes to the catch
        // instead and leaves the entry in place.
        const std::optional<TaxaDaTabelaDePreco> taxa =
            ConsultasDoCadastroDeProdutos(m_contexto.DM().Conexao()).TaxaDaTabela(m_tabelas.value(cbtab->currentIndex()));
        if (taxa) {
            // Every decimal of the rate: the listed prices are the table's own.
            Edit2->setText(NumeroExibido(taxa->taxa, 4, 2));
            (TaxaDeAcrescimo(taxa->tipo) ? RadioButton1 : RadioButton2)->setChecked(true);
            return;
        }
        // Deleted at another station since the list was filled: its entry
        // goes, and the rate is none rather than the previous table's, which
        // would list that table's prices under this one's name.
        const int i = cbtab->currentIndex();
        // Kept for the message, since the entry is gone from the combo by then.
        const QString entrada = cbtab->currentText();
        {
            // Without this, moving to index 0 would call this method again in the middle of the
            // removal.
            const QSignalBlocker bloqueio(cbtab);
            cbtab->setCurrentIndex(0);
            cbtab->removeItem(i);
            // Same index as the combo entry, so the later ones shift alike: with codes {0, 3, 5,
            // 8} and i = 2, {0, 3, 8} remains and code 8 answers to index 2 in both.
            m_tabelas.removeAt(i);
        }
        Edit2->setText(u"0"_s);
        RadioButton1->setChecked(true);
        MensagemOK(u"A tabela de preço '%1' não existe mais."_s.arg(entrada));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

bool TF_ConsTabPreco::atacado() const
{
    // isVisibleTo asks whether the box itself is hidden within this dialog, so the answer does not
    // depend on the dialog being on screen.
    return cbatacado->isVisibleTo(this) && cbatacado->isChecked();
}

// Reads the filters and the rate from the inputs and replaces the list. A refused rate or a failed
// query returns early, leaving the previous rows, totals and headings together.
void TF_ConsTabPreco::Listar()
{
    // An empty box is no rate either: read as 0 it would list the base
    // prices under the chosen table's name.
    const std::optional<Currency> taxa =
        Edit2->text().trimmed().isEmpty() ? std::nullopt : NumeroDigitado(Edit2->text());
    if (!taxa) {
        MensagemOK(u"'%1' não é uma taxa válida."_s.arg(Edit2->text()));
        Edit2->setFocus();
        return;
    }
    FiltroDaTabela f;
    f.empresa = int(m_contexto.EmpresaAtual().CDEMP());
    f.cidades = {m_contexto.Sessao().ibgeemplog, m_contexto.Sessao().ibgematriz};
    if (cbgru->currentIndex() > 0)
        f.grupo = m_grupos.value(cbgru->currentIndex());
    if (cbsubgrupo->currentIndex() > 0)
        f.subgrupo = m_subgrupos.value(cbsubgrupo->currentIndex());
    f.fabricante = Edit1->text();
    f.descricao = Edit3->text();
    f.mostrarSemSaldo = sldsn->isChecked();
    f.atacado = atacado();
    f.taxa = *taxa;
    // The direction travels apart from the number: a discount of 5 is a rate of 5 with this false.
    f.acrescimo = RadioButton1->isChecked();
    try {
        // Assigned only once the query has succeeded, and the headings and the grid are changed
        // only after it, so they describe the same listing.
        m_lista = ProdutosDaTabela(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The printouts are headed by the table and group the prices were listed
    // with, whatever is chosen afterwards.
    m_tabelaListada = cbtab->currentIndex() > 0 ? cbtab->currentText() : QString();
    m_grupoListado = f.grupo ? cbgru->currentText() : QString();
    m_atacadoListado = f.atacado;
    m_tituloRetrato = u"TABELA DE PREÇO "_s + (m_tabelaListada.isEmpty() ? QString() : u" - "_s + m_tabelaListada);
    grade->setRowCount(0);
    grade->horizontalHeaderItem(4)->setText(f.atacado ? u"Preço Atacado"_s : u"Preço Normal"_s);
    // Rows go in by list order, so row r shows m_lista.at(r). Excluir relies on this.
    for (const ProdutoDaTabela &p : std::as_const(m_lista)) {
        const int r = grade->rowCount();
        grade->insertRow(r);
        const QStringList celulas{QString::number(p.cditem), p.deitem, p.undven, p.mrcitem,
                                  DinheiroExibido(f.atacado ? p.precoatac : p.preco), DinheiroExibido(p.precoTab)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            // The prices line up on their decimal comma.
            if (c >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade->setItem(r, c, item);
        }
    }
    // Brazilian grouping: 1234 products show as "1.234".
    lbTotal->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_lista.size()));
    // With the focus on the grid, the Delete key can remove rows straight away.
    grade->setFocus();
}

// Takes the current product out of this listing, and so out of the printouts and the export; the
// database is not touched and the next Listar can bring it back. The same index is removed from
// the list and the grid, which keeps them aligned. With no current row, r is -1 and nothing
// happens.
void TF_ConsTabPreco::Excluir()
{
    const int r = grade->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    m_lista.removeAt(r);
    grade->removeRow(r);
    lbTotal->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_lista.size()));
}

bool TF_ConsTabPreco::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grade && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
        Excluir();
        // Returning true stops the key here; other keys and events go on to the base class.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Prints from m_lista in one of three forms: the "Formato Matricial" text, which ignores the
// layout and stripe choices, or a previewed report, either portrait or landscape with two products
// to a line.
void TF_ConsTabPreco::Imprimir()
{
    const QString empresa = m_contexto.Sessao().empresa;
    if (CheckBox2->isChecked()) {
        const CabecalhoDaTabela c{m_tabelaListada, empresa, m_grupoListado, DateTimePicker1->date()};
        m_contexto.Dialogos().Imprimir(TabelaMatricial(m_lista, c), u"Selecione a Impressora"_s);
        return;
    }
    consulta::RelatorioEmColunas r;
    r.emissao = m_contexto.Relogio().now();
    r.rotuloDaPagina = u"Página : "_s;
    r.filtros = {empresa, u"VALIDADE: "_s + DateTimePicker1->dateTime().toString(u"dd/MM/yyyy HH:mm"_s)};
    r.assinaturaNoResumo = true;
    if (CheckBox1->isChecked()) {
        r.zebra = QColor(227, 224, 219);
        // Starts on the stripe that follows the last line printed: after 3 lines in all it is 1,
        // after 4 it is 0. Report lines are counted, not products, so five products in landscape
        // add 3.
        r.primeiraListra = m_listras % 2;
    }
    const bool saldo = cbimpsaldo->isChecked();
    // The fourth column holds either the balance or qtembitem. Its title here and its value in
    // celulas depend on the same flag and must change together.
    const QList<consulta::ColunaDoRelatorio> colunas{{u"CODIGO"_s, 14}, {u"DESCRIÇÃO"_s, 60}, {u"UND"_s, 9},
                                                     {saldo ? u"Saldo"_s : u"EMB"_s, 12, true},
                                                     {u"FABRICANTE"_s, 26}, {u"PREÇO"_s, 16, true}};
    // Gives one cell for each entry of colunas, in the same order.
    auto celulas = [saldo](const ProdutoDaTabela &p) {
        return QStringList{QString::number(p.cditem), p.deitem, p.undven,
                           (saldo ? p.sldatual : p.qtembitem).toString(2, true), p.mrcitem, DinheiroExibido(p.precoTab)};
    };
    if (Retrato->isChecked()) {
        r.titulo = m_tituloRetrato;
        r.colunas = colunas;
        for (const ProdutoDaTabela &p : std::as_const(m_lista))
            r.linhas << celulas(p);
    } else {
        // Two products side by side on each line of the landscape table, a
        // blank column between them so that the first one's price does not
        // run into the second one's code. Its title says which prices the
        // list holds: a click on "Atacado" that could not list again (a rate
        // refused) leaves the prices as they were.
        r.titulo = m_atacadoListado ? u"TABELA DE PREÇO - ATACADO"_s : u"TABELA DE PREÇO"_s;
        r.paisagem = true;
        // Six columns, the spacer and six more make 13, and the lines below must have 13 cells
        // too. With five products the lines hold products 0 and 1, 2 and 3, then 4 followed by six
        // empty cells.
        r.colunas = colunas + QList<consulta::ColunaDoRelatorio>{{QString(), 8}} + colunas;
        for (qsizetype i = 0; i < m_lista.size(); i += 2)
            r.linhas << celulas(m_lista.at(i)) + QStringList{QString()} +
                            (i + 1 < m_lista.size() ? celulas(m_lista.at(i + 1)) : QStringList(6, QString()));
    }
    // The stripes run on from one print to the next of the same screen.
    if (r.zebra)
        m_listras += int(r.linhas.size());
    try {
        m_contexto.Dialogos().Visualizar(consulta::Relatorio(r)->build(), r.titulo);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Exports m_lista rather than the grid, so it includes the group, qtembitem and the minimum price,
// which the grid does not show. "Preço" is the price at the listed rate.
void TF_ConsTabPreco::Excel()
{
    // The eight labelled fields of the list.
    QStandardItemModel dados(0, 8);
    const QStringList titulos{u"Código"_s, u"Descrição"_s, u"Und"_s, u"Marca"_s, u"Grupo"_s, u"Emb"_s,
                              u"Preço Min"_s, u"Preço"_s};
    dados.setHorizontalHeaderLabels(titulos);
    // The cells must follow the order of titulos. The model takes ownership of the items and frees
    // them when it goes out of scope. Quantities and prices go in as formatted text, not as
    // numbers.
    for (const ProdutoDaTabela &p : std::as_const(m_lista))
        dados.appendRow({new QStandardItem(QString::number(p.cditem)), new QStandardItem(p.deitem),
                         new QStandardItem(p.undven), new QStandardItem(p.mrcitem), new QStandardItem(p.degru),
                         new QStandardItem(p.qtembitem.toString(2, true)), new QStandardItem(DinheiroExibido(p.precomin)),
                         new QStandardItem(DinheiroExibido(p.precoTab))});
    m_contexto.Dialogos().ExportarDados(dados, {0, 1, 2, 3, 4, 5, 6, 7});
}

} // namespace vx::stock
