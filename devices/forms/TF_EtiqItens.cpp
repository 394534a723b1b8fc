/*
 * Collects products into a list of labels and prints them as graphic reports, dot-matrix lines,
 * ready-made printer streams or through the label component. Searches go through m_consulta and
 * land in m_lista, which mostrarLista draws in the grid; copies typed there are merged back by
 * Itens(), so printing code must start from Itens() and not from m_lista. Printer settings travel
 * between boxes, ini file and component as one ConfiguracaoEtiquetas. The constructor builds the
 * widgets, and the first showEvent fills the lists from the database.
 */
#include "devices/forms/TF_EtiqItens.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/report/Renderer.h"
#include "core/report/widgets/Printing.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/Impressoras.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Digitados.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "devices/forms/ControlesDosDispositivos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::devices::forms {

namespace {

// The values are the grid's column numbers. The header labels, the texts in mostrarLista and the
// export list follow this order, so a new column has to go into all of them.
enum Coluna { colCodigo, colDescricao, colPreco, colUnd, colQuant, colBarras };

// The position in each of these lists is the enum value: configuracao() casts the index and
// mostrarConfiguracao casts it back. Choosing "etqPplb", index 2, yields TVIVoETQModelo(2), so a
// reordered or inserted name would select another setting without an error.
const QStringList nomesDosModelos{u"etqNenhum"_s, u"etqPpla"_s,     u"etqPplb"_s, u"etqZPLII"_s,
                                  u"etqEpl2"_s,   u"etqEscLabel"_s, u"etqTSPL"_s};
const QStringList nomesDosDPI{u"dpi203"_s, u"dpi300"_s, u"dpi600"_s};
const QStringList nomesDoBackFeed{u"bfNone"_s, u"bfOn"_s, u"bfOff"_s};
const QStringList nomesDaOrigem{u"ogNone"_s, u"ogTop"_s, u"ogBottom"_s};
const QStringList nomesDasPaginas{u"pceNone"_s, u"pce437"_s, u"pce850"_s, u"pce852"_s,
                                  u"pce860"_s,  u"pce1250"_s, u"pce1252"_s};

QComboBox *caixa(QWidget *dono, const char *nome, const QStringList &itens)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    return c;
}

} // namespace

QString TF_EtiqItens::ArquivoDeConfiguracao()
{
    return VendrixHome::file(VendrixHome::programName() + u".ini"_s);
}

// The steps depend on their order: all widgets first, then the key handling that scans them, then
// the settings shown in them, and last the query object. When that one can't be made, m_consulta
// stays null; the searches test for it and return.
TF_EtiqItens::TF_EtiqItens(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_EtiqItens"_s);
    setWindowTitle(u"Etiquetas de Produtos"_s);

    ed_produto = novoCampo(this, "ed_produto");
    btF2 = novoBotao(this, "btF2", u"F2"_s);
    lbPreco = new QLabel(this);
    lbBarras = new QLabel(this);
    lbUnd = new QLabel(this);
    edtNome = novoCampo(this, "edtNome");
    edFabricante = novoCampo(this, "edFabricante");
    cbGrupo = caixa(this, "cbGrupo", {});
    edFornecedor = novoCampo(this, "edFornecedor");
    btFornecedor = novoBotao(this, "btFornecedor", u"F2"_s);
    btMais = novoBotao(this, "btMais", u"+"_s);
    cbTabela = caixa(this, "cbTabela", {});
    edTaxa = novoCampo(this, "edTaxa");
    // The rate and the two radio buttons just display the chosen price table; cbTabelaChange fills
    // them and the user can't alter them.
    edTaxa->setReadOnly(true);
    rbAcrescimo = new QRadioButton(u"Acréscimo"_s, this);
    rbDesconto = new QRadioButton(u"Desconto"_s, this);
    rbAcrescimo->setEnabled(false);
    rbDesconto->setEnabled(false);
    rbAcrescimo->setChecked(true);
    chkAtacado = new QCheckBox(u"Atacado"_s, this);
    cbEmpCad = caixa(this, "cbEmpCad", {});
    edValidade = novoCampo(this, "edValidade");
    // The mask accepts digits and lets places stay blank. text() drops the blanks but keeps the
    // separators, so an untouched box returns "//".
    edValidade->setInputMask(u"00/00/0000;_"_s);
    edExtra = novoCampo(this, "edExtra", 30);
    btExcel = novoBotao(this, "btExcel", u"Ex&cel"_s);
    btExcluir = novoBotao(this, "btExcluir", u"&Excluir"_s);
    btLimpar = novoBotao(this, "btLimpar", u"Limpar"_s);
    btFechar = novoBotao(this, "btFechar", u"&Fechar"_s);
    chkSemBarras = new QCheckBox(u"Argox - Sem Código de Barras"_s, this);
    chkSemBarras->setToolTip(u"Argox - Sem Código de Barras"_s);

    grade = new QTableWidget(0, 6, this);
    grade->setObjectName(u"grade"_s);
    grade->setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"Preço"_s, u"Und"_s, u"Quant."_s, u"Codigo Barras"_s});
    grade->horizontalHeader()->setSectionResizeMode(colDescricao, QHeaderView::Stretch);
    grade->installEventFilter(this);
    // itemChanged also fires for changes made by code, which is why the handler checks
    // m_mostrandoLista.
    connect(grade, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) { copiasDigitadas(item); });

    cbPorta = caixa(this, "cbPorta", {});
    // Editable because a port may have another name, such as a different network address; the
    // entries added below are suggestions.
    cbPorta->setEditable(true);
    // The USB printers, the raw print queues, the serial lines, the
    // parallel port, the queue of a printer shared as "L42", a file in the
    // home and a network printer.
    QStringList portas = TVIVoDevice::AcharPortasUSB();
    portas << TVIVoDevice::AcharPortasRAW() << TVIVoDevice::AcharPortasSeriais() << u"LPT1"_s << u"RAW:L42"_s
           << u"teste.txt"_s << u"TCP:192.168.0.100:9100"_s;
    cbPorta->addItems(portas);
    cbModelo = caixa(this, "cbModelo", nomesDosModelos);
    cbDPI = caixa(this, "cbDPI", nomesDosDPI);
    cbBackFeed = caixa(this, "cbBackFeed", nomesDoBackFeed);
    cbPaginaCodigo = caixa(this, "cbPaginaCodigo", nomesDasPaginas);
    cbOrigem = caixa(this, "cbOrigem", nomesDaOrigem);
    edTemperatura = novoCampo(this, "edTemperatura");
    edMargemEsquerda = novoCampo(this, "edMargemEsquerda");
    edVelocidade = novoCampo(this, "edVelocidade");
    edAvanco = novoCampo(this, "edAvanco");
    chkLimparMemoria = new QCheckBox(u"Limpar Memória"_s, this);

    auto *produto = new QGridLayout;
    produto->addWidget(new QLabel(u"Produto:"_s, this), 0, 0);
    produto->addWidget(ed_produto, 0, 1);
    produto->addWidget(btF2, 0, 2);
    produto->addWidget(lbPreco, 0, 3);
    produto->addWidget(lbBarras, 0, 4);
    produto->addWidget(lbUnd, 0, 5);
    produto->addWidget(new QLabel(u"Nome"_s, this), 1, 0);
    produto->addWidget(edtNome, 1, 1, 1, 5);
    produto->addWidget(new QLabel(u"Fabricante"_s, this), 2, 0);
    produto->addWidget(edFabricante, 2, 1);
    produto->addWidget(new QLabel(u"Grupo"_s, this), 2, 2);
    produto->addWidget(cbGrupo, 2, 3);
    produto->addWidget(new QLabel(u"Fornecedor"_s, this), 3, 0);
    produto->addWidget(edFornecedor, 3, 1);
    produto->addWidget(btFornecedor, 3, 2);
    produto->addWidget(btMais, 3, 3);
    produto->addWidget(new QLabel(u"Tabela"_s, this), 4, 0);
    produto->addWidget(cbTabela, 4, 1);
    produto->addWidget(new QLabel(u"Taxa %"_s, this), 4, 2);
    produto->addWidget(edTaxa, 4, 3);
    produto->addWidget(rbAcrescimo, 4, 4);
    produto->addWidget(rbDesconto, 4, 5);
    produto->addWidget(chkAtacado, 5, 0);
    produto->addWidget(new QLabel(u"Emp. Cad:"_s, this), 5, 1);
    produto->addWidget(cbEmpCad, 5, 2);
    produto->addWidget(new QLabel(u"Validade:"_s, this), 5, 3);
    produto->addWidget(edValidade, 5, 4);
    produto->addWidget(new QLabel(u"Extra"_s, this), 6, 0);
    produto->addWidget(edExtra, 6, 1, 1, 3);

    auto *impressora = new QGroupBox(this);
    auto *imp = new QFormLayout(impressora);
    imp->addRow(u"Porta:"_s, cbPorta);
    imp->addRow(u"Modelo:"_s, cbModelo);
    imp->addRow(u"Temperatura:"_s, edTemperatura);
    imp->addRow(u"Margem Esquerda:"_s, edMargemEsquerda);
    imp->addRow(u"Velocidade:"_s, edVelocidade);
    imp->addRow(u"Avanço Etq:"_s, edAvanco);
    imp->addRow(u"DPI Impressora:"_s, cbDPI);
    imp->addRow(u"BackFeed:"_s, cbBackFeed);
    imp->addRow(u"Pag.codigo"_s, cbPaginaCodigo);
    imp->addRow(u"Origem:"_s, cbOrigem);
    imp->addRow(chkLimparMemoria);

    auto *acoes = new QHBoxLayout;
    for (QPushButton *b : {btExcel, btExcluir, btLimpar, btFechar})
        acoes->addWidget(b);
    auto *painel = new QWidget(this);
    montarLayouts(painel);
    auto *topo = new QHBoxLayout;
    topo->addLayout(produto, 1);
    topo->addWidget(impressora);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addWidget(grade, 1);
    raiz->addWidget(painel);
    raiz->addWidget(chkSemBarras);
    raiz->addLayout(acoes);

    // Made after the last box and button, since its constructor takes in the children that exist
    // at that moment; as a child of the dialog it is freed with it.
    auto *teclas = new TeclasDosCampos(this);
    teclas->consultaEm(ed_produto, [this] { consultarProduto(); });
    teclas->consultaEm(edFornecedor, [this] { consultarFornecedor(); });
    teclas->aoSair(ed_produto, [this] { ed_produtoExit(); });
    // edtNome handles Enter itself: the connection below turns returnPressed into an added item,
    // and the focus stays for the next name.
    teclas->ficaNoEnter(edtNome);
    connect(edtNome, &QLineEdit::returnPressed, this, [this] {
        const QString texto = edtNome->text();
        // Enter on a blank name does nothing; btMais with a blank name still searches, by the
        // remaining filters.
        if (texto.trimmed().isEmpty())
            return;
        AdicionarItemDigitado(texto);
        edtNome->clear();
        edtNome->setFocus();
    });
    connect(btF2, &QPushButton::clicked, this, [this] { consultarProduto(); });
    connect(btFornecedor, &QPushButton::clicked, this, [this] { consultarFornecedor(); });
    connect(btMais, &QPushButton::clicked, this, [this] { btMaisClick(); });
    connect(cbTabela, &QComboBox::currentIndexChanged, this, [this] { cbTabelaChange(); });
    connect(btExcel, &QPushButton::clicked, this, [this] {
        try {
            m_contexto.Dialogos().ExportarDados(*grade->model(), {colCodigo, colDescricao, colPreco, colUnd, colQuant, colBarras});
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    connect(btExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(btLimpar, &QPushButton::clicked, this, [this] { Limpar(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);

    // The component's own values are the defaults of what the file lacks.
    m_etq.setModelo(TVIVoETQModelo::etqPpla);
    m_etq.ETQ().PaginaDeCodigo = TVIVoETQPaginaCodigo::pce850;
    m_etq.ETQ().DPI = TVIVoETQDPI::dpi203;
    if (cbPorta->count())
        m_etq.setPorta(cbPorta->itemText(0));
    // The boxes are first filled from the component, because LerConfiguracaoEtiquetas passes the
    // boxes' contents as the values to use where the file has none.
    ConfiguracaoEtiquetas c;
    c.Porta = m_etq.Porta();
    c.Modelo = m_etq.Modelo();
    c.Temperatura = QString::number(m_etq.ETQ().Temperatura);
    c.MargemEsquerda = QString::number(m_etq.MargemEsquerda);
    c.Velocidade = QString::number(m_etq.ETQ().Velocidade);
    c.Avanco = QString::number(m_etq.ETQ().Avanco);
    c.DPI = m_etq.ETQ().DPI;
    c.BackFeed = m_etq.ETQ().BackFeed;
    c.PaginaDeCodigo = m_etq.ETQ().PaginaDeCodigo;
    c.Origem = m_etq.ETQ().Origem;
    c.Memoria = m_etq.ETQ().LimparMemoria;
    mostrarConfiguracao(c);
    if (QFileInfo::exists(ArquivoDeConfiguracao()))
        LerConfiguracaoEtiquetas();

    try {
        const shell::SessaoDoMenu &s = m_contexto.Sessao();
        // Opening the query can fail; the screen still appears, but showEvent then stops before
        // filling the lists.
        m_consulta = std::make_unique<ConsultaEtiquetas>(
            m_contexto.DM().Conexao(),
            EmpresaDasEtiquetas{m_contexto.EmpresaAtual().CDEMP(), s.matriz, s.ibgematriz, s.ibgeemplog});
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_EtiqItens::montarLayouts(QWidget *painel)
{
    auto *g = new QGridLayout(painel);
    g->setContentsMargins(0, 0, 0, 0);
    // These two build click handlers; the layout is captured by value because the handler runs
    // long after this method has returned.
    auto grafico = [this](LayoutGrafico l) { return [this, l] { imprimirGrafico(l); }; };
    auto argox = [this](LayoutArgox l) { return [this, l] { imprimirArgox(l); }; };
    const QList<QPair<QString, std::function<void()>>> botoes{
        {u"Etq 66.7 x 25.4"_s, grafico(LayoutGrafico::Etq66x25)},
        {u"Etq 44,45 x 12.7"_s, grafico(LayoutGrafico::Etq44x12)},
        {u"Etq 101.6 x 33.9"_s, grafico(LayoutGrafico::Etq101x33)},
        {u"Etq 101 x 34 Br"_s, grafico(LayoutGrafico::Etq101x34Br)},
        {u"Barras Graf."_s, grafico(LayoutGrafico::BarrasGraf)},
        {u"Brother"_s, grafico(LayoutGrafico::Brother)},
        {u"Brother II"_s, grafico(LayoutGrafico::BrotherII)},
        {u"Zebra 80x30MM"_s, grafico(LayoutGrafico::Zebra80x30)},
        {u"Zebra 33 X 22 X 3"_s, grafico(LayoutGrafico::Zebra33x22x3)},
        {u"Zebra 33 X 22 X 3 - II"_s, grafico(LayoutGrafico::Zebra33x22x3II)},
        // The strip without the price has a second button of its own.
        {u"Zebra 33 X 22 X 3 - II"_s, grafico(LayoutGrafico::Zebra33x22x3II)},
        {u"Mat 8 x 3.7 x 1v"_s, [this] { imprimirMatricial(false); }},
        {u"Mat 8 x 3.7 x 2v"_s, [this] { imprimirMatricial(true); }},
        {u"Barras 10 X 4"_s, argox(LayoutArgox::Barras10x4)},
        {u"Barras 6 X 4"_s, argox(LayoutArgox::Barras6x4)},
        {u"Barras 8,5 X 4"_s, argox(LayoutArgox::Barras8_5x4)},
        {u"BR Etq 8 X 3"_s, argox(LayoutArgox::BrEtq8x3)},
        {u"BR 33 X 22 X 3"_s, argox(LayoutArgox::Br33x22x3)},
        {u"BR Etq 3 X 1"_s, argox(LayoutArgox::BrEtq3x1)},
        {u"C3TECH 108 X 30"_s, [this] { imprimirComponente(false); }},
        {u"C3TECH 33 X 22 X 3"_s, [this] { imprimirComponente(true); }},
        {u"GC420t 10 X 4"_s, [this] { imprimirTesteGC420t(); }},
        // A stock the shop once used: its button stays and does nothing.
        {u"Etq 7 x 4,5 Graf"_s, [] {}},
    };
    for (int i = 0; i < botoes.size(); ++i) {
        QPushButton *b = novoBotao(painel, "btLayout", botoes[i].first);
        // Six buttons to a row: index 13 lands in row 2, column 1, both counted from 0.
        g->addWidget(b, i / 6, i % 6);
        connect(b, &QPushButton::clicked, this, botoes[i].second);
        // Captions are the keys, and one of them occurs twice; the check keeps the first button
        // instead of letting the second replace it.
        if (!Layouts.contains(botoes[i].first))
            Layouts.insert(botoes[i].first, b);
    }
}

void TF_EtiqItens::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e) || m_aberta)
        return;
    // Makes the filling below happen once, so a later show keeps the list and the chosen filters.
    m_aberta = true;
    if (QFileInfo::exists(ArquivoDeConfiguracao()))
        LerConfiguracaoEtiquetas();
    if (!m_consulta)
        return;
    try {
        chkAtacado->setVisible(m_consulta->Atacadista());
        m_tabelas = m_consulta->Tabelas();
        // Signals are off so that cbTabelaChange does not run on a half-filled box; as
        // setCurrentIndex is silent too, the handler is called by hand afterwards.
        cbTabela->blockSignals(true);
        cbTabela->clear();
        cbTabela->addItem(u"< Nenhuma >"_s);
        for (const TabelaDePreco &t : std::as_const(m_tabelas))
            cbTabela->addItem(u"%1 - %2"_s.arg(t.codtab, 2, 10, QChar(u'0')).arg(t.nome));
        cbTabela->setCurrentIndex(0);
        cbTabela->blockSignals(false);
        cbTabelaChange();
        cbEmpCad->clear();
        for (int emp : m_consulta->Empresas())
            cbEmpCad->addItem(QString::number(emp));
        cbEmpCad->setCurrentIndex(cbEmpCad->count() ? 0 : -1);
        cbGrupo->clear();
        // m_grupos runs parallel to cbGrupo: position 0 is the blank row with code 0, which
        // filtro() sends when no group is chosen.
        m_grupos = {0};
        cbGrupo->addItem(QString());
        for (const auto &[codigo, nome] : m_consulta->Grupos()) {
            m_grupos << codigo;
            cbGrupo->addItem(nome);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Has to come before the handed-over list is read, or it would wipe it.
    Limpar();
    // A screen of another area opens this one by its name and hands the list
    // over as the properties "Tag" and "JsonBuffer".
    if (Tag == 0 && property("Tag").toInt() == 1) {
        // Reached while the Tag member is still 0, so values set directly on the members are not
        // overwritten by the properties.
        Tag = 1;
        JsonBuffer = property("JsonBuffer").toString();
    }
    if (Tag == 1) {
        try {
            AdicionarDoJson(m_lista, JsonBuffer.toUtf8());
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        mostrarLista();
    }
    ed_produto->setFocus();
}

bool TF_EtiqItens::eventFilter(QObject *alvo, QEvent *evento)
{
    // While a cell is edited its editor has the keys, so a Delete reaching
    // the grid itself is meant for the row.
    if (alvo == grade && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
        Excluir();
        return true;
    }
    return QDialog::eventFilter(alvo, evento);
}

void TF_EtiqItens::mostrarLista()
{
    // Filling cells emits itemChanged; the flag keeps copiasDigitadas from taking that for typing,
    // and the rollback restores it on every way out.
    const QScopedValueRollback mostrando(m_mostrandoLista, true);
    grade->setRowCount(0);
    grade->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const ItemEtiqueta &i = m_lista[r];
        // Same order as Coluna. Item 42 shows as "0000042".
        const QStringList textos{QString::number(i.cditem).rightJustified(7, u'0'), i.deitem, PrecoEtiqueta(i.preco),
                                 i.undven, QString::number(i.quant), i.barcodeit};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Copies are the one editable column. UserRole holds the last accepted value, to which
            // copiasDigitadas goes back after bad input.
            if (c != colQuant)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            else
                item->setData(Qt::UserRole, textos[c]);
            grade->setItem(r, c, item);
        }
    }
}

void TF_EtiqItens::copiasDigitadas(QTableWidgetItem *item)
{
    if (m_mostrandoLista || item->column() != colQuant)
        return;
    // The copies are a whole number: read anyhow, "2.5" would show in the
    // grid and print one label.
    const QScopedValueRollback mostrando(m_mostrandoLista, true);
    const QString texto = item->text().trimmed();
    bool ok = !texto.isEmpty();
    // isDigit also accepts digits of other scripts, hence the ASCII limit. Signs, commas and inner
    // spaces fail here.
    for (const QChar c : texto)
        ok = ok && c.isDigit() && c.unicode() < 128;
    // toInt clears ok when the number exceeds an int, so "99999999999" is refused like a letter
    // and the previous value returns.
    const int copias = ok ? texto.toInt(&ok) : 0;
    if (!ok) {
        item->setText(item->data(Qt::UserRole).toString());
        MensagemOK(u"Informe somente números!"_s);
        return;
    }
    // setText and setData emit itemChanged again; m_mostrandoLista, set above, ends those calls at
    // once. Rewriting the number also normalises it: "007" becomes "7".
    item->setText(QString::number(copias));
    item->setData(Qt::UserRole, item->text());
}

// Grid rows and m_lista share their index, which is what lets the copies be merged by position.
// InteiroOu gets 1 as the fallback for a text that is no number.
QList<ItemEtiqueta> TF_EtiqItens::Itens() const
{
    QList<ItemEtiqueta> r = m_lista;
    for (int i = 0; i < r.size(); ++i)
        if (const QTableWidgetItem *q = grade->item(i, colQuant))
            r[i].quant = InteiroOu(q->text(), 1);
    return r;
}

void TF_EtiqItens::adicionar(const ItemEtiqueta &item)
{
    // Copies typed so far stay as they are.
    m_lista = Itens();
    ItemEtiqueta novo = item;
    // A row starts with one copy whatever quantity the query returned; adding the same product
    // again makes another row.
    novo.quant = 1;
    m_lista.append(novo);
    mostrarLista();
}

// One box takes names, codes and barcodes; ClassificarDigitado decides which of the three searches
// runs. A name may bring several rows, while the other two add at most one.
void TF_EtiqItens::AdicionarItemDigitado(const QString &texto)
{
    switch (ClassificarDigitado(texto)) {
    case TipoDigitado::Pesquisa: pesquisar(texto); break;
    case TipoDigitado::Codigo: AdicionarItemPorCodigo(texto); break;
    case TipoDigitado::Barras: AdicionarItemPorBarras(texto); break;
    }
}

// The search comes as a function so that it runs after the null check and inside the try: the
// callers' lambdas dereference m_consulta. A failed or empty search leaves the list as it was.
void TF_EtiqItens::adicionarAchado(const std::function<std::optional<ItemEtiqueta>()> &busca)
{
    if (!m_consulta)
        return;
    try {
        const std::optional<ItemEtiqueta> i = busca();
        if (!i) {
            MensagemOK(u"Produto não encontrado!"_s);
            return;
        }
        adicionar(*i);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_EtiqItens::AdicionarItemPorCodigo(const QString &codigo)
{
    adicionarAchado([&] { return m_consulta->PorCodigo(codigo); });
}

void TF_EtiqItens::AdicionarItemPorBarras(const QString &barras)
{
    adicionarAchado([&] { return m_consulta->PorBarras(barras); });
}

FiltroEtiquetas TF_EtiqItens::filtro(const QString &nome) const
{
    FiltroEtiquetas f;
    f.codigo = ed_produto->text();
    f.nome = nome;
    f.fabricante = edFabricante->text();
    f.fornecedor = edFornecedor->text();
    const int g = cbGrupo->currentIndex();
    // Index 3 sends m_grupos[3]; the blank row, and no selection at all, send 0.
    f.grupo = g > 0 && g < m_grupos.size() ? m_grupos[g] : 0;
    f.tabela = m_tabela;
    // isHidden looks at the box's own flag, which showEvent sets from Atacadista(), so a tick on a
    // box that was taken off the screen has no effect.
    f.atacado = !chkAtacado->isHidden() && chkAtacado->isChecked();
    return f;
}

void TF_EtiqItens::btMaisClick()
{
    pesquisar(edtNome->text());
}

void TF_EtiqItens::pesquisar(const QString &nome)
{
    if (!m_consulta)
        return;
    QList<ItemEtiqueta> achados;
    try {
        // filtro reads the boxes as they are now, and they are cleared further down after a search
        // that found something; after an error or no hit the user can still adjust them.
        achados = m_consulta->Pesquisar(filtro(nome));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (achados.isEmpty())
        return;
    // With neither code nor name, the search went by group, supplier or the like, and its result
    // replaces the list. Otherwise the hits are added: 3 rows plus 2 hits make 5, with the copies
    // typed in the 3 kept through Itens().
    if (ed_produto->text().trimmed().isEmpty() && nome.trimmed().isEmpty()) {
        m_lista = achados;
    } else {
        m_lista = Itens();
        m_lista += achados;
    }
    mostrarLista();
    // Supplier, group and price table stay set for the next search.
    ed_produto->clear();
    edtNome->clear();
    edFabricante->clear();
    limparPrevia();
    ed_produto->setFocus();
}

void TF_EtiqItens::limparPrevia()
{
    lbPreco->clear();
    lbUnd->clear();
    lbBarras->clear();
}

void TF_EtiqItens::ed_produtoExit()
{
    if (!m_consulta || ed_produto->text().trimmed().isEmpty())
        return;
    try {
        // Fills the labels beside the box and adds nothing to the list. With no company chosen,
        // toInt gives 0.
        const std::optional<ItemEtiqueta> i = m_consulta->Previa(ed_produto->text(), cbEmpCad->currentText().toInt());
        if (!i) {
            limparPrevia();
            return;
        }
        const bool atacado = !chkAtacado->isHidden() && chkAtacado->isChecked();
        const Currency taxa = Currency::parse(edTaxa->text()).value_or(Currency());
        // The wholesale or normal price is picked first, then the table's rate goes in as a
        // surcharge or discount. A rate that can't be read counts as zero.
        const Currency preco = PrecoDaTabela(atacado ? i->precoatac : i->preco, taxa, rbAcrescimo->isChecked());
        lbPreco->setText(preco.toString(2, false));
        lbBarras->setText(i->barcodeit);
        lbUnd->setText(i->undven);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_EtiqItens::cbTabelaChange()
{
    const int i = cbTabela->currentIndex();
    // Row 0 is "< Nenhuma >" and -1 means no selection: both go back to an empty table and rate 0.
    // The upper bound guards the m_tabelas access below.
    if (i <= 0 || i > m_tabelas.size()) {
        m_tabela = TabelaDePreco{};
        edTaxa->setText(u"0"_s);
        rbAcrescimo->setChecked(true);
        return;
    }
    // One lower because of the extra first row: index 2 is m_tabelas[1].
    m_tabela = m_tabelas[i - 1];
    edTaxa->setText(m_tabela.taxa.toString(2, false));
    (m_tabela.acrescimo ? rbAcrescimo : rbDesconto)->setChecked(true);
}

void TF_EtiqItens::Excluir()
{
    const int r = grade->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    // Merged before the removal, while rows and items still have matching indexes; both then lose
    // position r and stay aligned without a redraw.
    m_lista = Itens();
    m_lista.removeAt(r);
    grade->removeRow(r);
}

// Empties the list and the search texts. Group, price table, company, validity, extra text and
// printer settings are left as set.
void TF_EtiqItens::Limpar()
{
    m_lista.clear();
    grade->setRowCount(0);
    ed_produto->clear();
    edtNome->clear();
    edFabricante->clear();
    edFornecedor->clear();
    limparPrevia();
}

void TF_EtiqItens::consultarProduto()
{
    const QString codigo = consultar(m_contexto, {u"deitem"_s, u"undven"_s, u"mrcitem"_s, u"cditem"_s},
                                     {u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Código"_s}, u"t_itens"_s, u"cditem"_s);
    if (codigo.isEmpty())
        return;
    ed_produto->setText(codigo);
    // setText causes no loss of focus, so the exit handler is called directly to show the price.
    ed_produtoExit();
}

void TF_EtiqItens::consultarFornecedor()
{
    const QString codigo = consultar(m_contexto, {u"defor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s},
                                     {u"Nome"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s}, u"t_for"_s, u"cdfor"_s);
    if (!codigo.isEmpty())
        edFornecedor->setText(codigo);
}

ConfiguracaoEtiquetas TF_EtiqItens::configuracao() const
{
    ConfiguracaoEtiquetas c;
    c.Porta = cbPorta->currentText().trimmed();
    // The index is -1 when nothing is selected; max turns that into the enum's value 0. Numbers
    // such as the temperature are carried as typed text and not checked here.
    c.Modelo = TVIVoETQModelo(std::max(0, cbModelo->currentIndex()));
    c.Temperatura = edTemperatura->text();
    c.MargemEsquerda = edMargemEsquerda->text();
    c.Velocidade = edVelocidade->text();
    c.Avanco = edAvanco->text();
    c.DPI = TVIVoETQDPI(std::max(0, cbDPI->currentIndex()));
    c.BackFeed = TVIVoETQBackFeed(std::max(0, cbBackFeed->currentIndex()));
    c.PaginaDeCodigo = TVIVoETQPaginaCodigo(std::max(0, cbPaginaCodigo->currentIndex()));
    c.Origem = TVIVoETQOrigem(std::max(0, cbOrigem->currentIndex()));
    c.Memoria = chkLimparMemoria->isChecked();
    return c;
}

void TF_EtiqItens::mostrarConfiguracao(const ConfiguracaoEtiquetas &c)
{
    // The box is editable, so a port that isn't in the list is shown all the same.
    cbPorta->setCurrentText(c.Porta);
    cbModelo->setCurrentIndex(int(c.Modelo));
    edTemperatura->setText(c.Temperatura);
    edMargemEsquerda->setText(c.MargemEsquerda);
    edVelocidade->setText(c.Velocidade);
    edAvanco->setText(c.Avanco);
    cbDPI->setCurrentIndex(int(c.DPI));
    cbBackFeed->setCurrentIndex(int(c.BackFeed));
    cbPaginaCodigo->setCurrentIndex(int(c.PaginaDeCodigo));
    cbOrigem->setCurrentIndex(int(c.Origem));
    chkLimparMemoria->setChecked(c.Memoria);
}

void TF_EtiqItens::LerConfiguracaoEtiquetas()
{
    try {
        // The current boxes go in as defaults, so a key absent from the file leaves its box
        // unchanged. The devices:: prefix is needed because this method hides the free function of
        // the same name.
        mostrarConfiguracao(devices::LerConfiguracaoEtiquetas(ArquivoDeConfiguracao(), configuracao()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_EtiqItens::GravarConfiguracaoEtiquetas()
{
    devices::GravarConfiguracaoEtiquetas(ArquivoDeConfiguracao(), configuracao());
}

void TF_EtiqItens::ConfigurarImpressoraEtiquetas()
{
    // The component is set first, and its port and model are then copied back, so the boxes and
    // the saved file hold what it settled on. If setting it throws, the file is not written.
    devices::ConfigurarImpressoraEtiquetas(m_etq, configuracao());
    cbPorta->setCurrentText(m_etq.Porta());
    cbModelo->setCurrentIndex(int(m_etq.Modelo()));
    GravarConfiguracaoEtiquetas();
}

void TF_EtiqItens::imprimirGrafico(LayoutGrafico layout)
{
    const QList<ItemEtiqueta> itens = Itens();
    if (itens.isEmpty()) {
        // Of the layouts handled here, one reports an empty list; the others just return.
        if (layout == LayoutGrafico::Zebra80x30)
            MensagemOK(u"A consulta está vazia!"_s);
        return;
    }
    TextosDasEtiquetas t;
    t.fantasia = m_contexto.EmpresaAtual().FANTEMP();
    t.extra = edExtra->text();
    t.validade = edValidade->text();
    t.pastaDasImagens = VendrixHome::path();
    try {
        for (const report::Document &d : DocumentosDeEtiquetas(layout, itens, t)) {
            // The landscape Brother labels go straight to the printer, a
            // label per row.
            if (layout == LayoutGrafico::BrotherII)
                imprimirSemPrevia(d);
            else
                m_contexto.Dialogos().Visualizar(d);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_EtiqItens::imprimirSemPrevia(const report::Document &documento)
{
    // DestinoDaImpressao has three meanings: ending in .pdf it is a file to write, other text is a
    // printer name, and empty leaves the printer as criar made it.
    if (DestinoDaImpressao.endsWith(u".pdf"_s, Qt::CaseInsensitive)) {
        report::writePdf(documento, DestinoDaImpressao);
        return;
    }
    IModuloDeImpressao &modulo = moduloDeImpressao();
    const Impressora impressora = modulo.criar(false);
    if (!DestinoDaImpressao.isEmpty()) {
        AjusteDaImpressora ajuste;
        ajuste.nome = DestinoDaImpressao;
        modulo.ajustar(*impressora, ajuste);
    }
    // Checked after ajustar, since the name set there decides which printer is judged. The Error
    // is caught in imprimirGrafico and ends its loop over the documents.
    if (!modulo.estado(*impressora).valida)
        throw Error(u"Nenhuma impressora disponível para as etiquetas."_s);
    report::print(documento, *impressora);
}

void TF_EtiqItens::imprimirMatricial(bool duasColunas)
{
    const QList<ItemEtiqueta> itens = Itens();
    if (itens.isEmpty())
        return;
    try {
        // Rows of no copies leave nothing to print.
        const QStringList linhas = LinhasMatricial(itens, duasColunas, edExtra->text());
        if (!linhas.isEmpty())
            m_contexto.Dialogos().Imprimir(linhas, u"Etiquetas de Produtos.."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_EtiqItens::imprimirArgox(LayoutArgox layout)
{
    // This route uses the port box and the no-barcode tick; model, temperature and the other
    // printer settings play no part, as the streams come ready to send.
    OpcoesArgox op;
    op.semCodigoDeBarras = chkSemBarras->isChecked();
    op.hoje = m_contexto.Relogio().now().date();
    op.apelidoEmpresa = m_contexto.EmpresaAtual().APELIDO();
    try {
        // One write per stream, as the printer takes each copy as a job of
        // its own; what was sent before a failure stays printed.
        // A file port is rewritten by every copy, as a printer's port is a
        // job at a time: the file holds the last copy's stream.
        TVIVoDevice porta;
        porta.setPorta(cbPorta->currentText().trimmed());
        for (const QByteArray &s : StreamsArgox(layout, Itens(), op)) {
            if (porta.DeviceType() == TVIVoDeviceType::dtFile)
                QFile::remove(porta.Caminho());
            porta.Ativar();
            porta.EnviaString(s);
            porta.Desativar();
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_EtiqItens::imprimirComponente(bool tira)
{
    const QList<ItemEtiqueta> itens = Itens();
    try {
        // Also saves the settings, so the file is rewritten on an attempt to print by this route
        // before any label is sent.
        ConfigurarImpressoraEtiquetas();
        const int avanco = InteiroOu(edAvanco->text(), 0);
        if (tira)
            ImprimirC3Tech33x22x3(m_etq, itens, avanco);
        else
            ImprimirC3Tech108x30(m_etq, itens, avanco);
    } catch (const Error &e) {
        // A failure may come with the port open; closing it lets the next attempt start afresh.
        m_etq.Desativar();
        MensagemDoErro(e);
    }
}

void TF_EtiqItens::imprimirTesteGC420t()
{
    // A fixed ZPL test label to the first serial line, at the printer's
    // serial settings, whatever the port box names. The port layer sets
    // one flow control of the two the printer is set up with: XON/XOFF.
    try {
        TVIVoDevice porta;
        porta.setPorta(PortaDoGC420t);
        // Set before Ativar so that the port is activated with them: 9600 baud, 8 data bits, no
        // parity, one stop bit.
        porta.Baud = 9600;
        porta.Data = 8;
        porta.Parity = TVIVoSerialParity::pNone;
        porta.Stop = TVIVoSerialStop::s1;
        porta.HandShake = TVIVoSerialHandShake::hsXON_XOFF;
        porta.Ativar();
        porta.EnviaString("^XA^MMT^PW400^LL0400^LS0^FT5,384^A0N,41,40^FH\\^FDTESTE GC420t^FS\r\n^XZ\r\n");
        porta.Desativar();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::devices::forms
