/*
 * Looks up technical routes by company, period, technician, route, order and customer, and shows
 * the visits that belong to them. The fields become one filter in filtro(), which Consultar and
 * Lista each call anew, so both work on what the fields hold at that moment. Consultar keeps the
 * routes found in m_rotas and fills the upper grid from it. The current grid row then serves as an
 * index into m_rotas, both to show the visits and to print the second copy of a sheet, so grid and
 * list must stay in the same order.
 */
#include "sales/forms/TF_ConsRotaTec.h"

#include "sales/cash/ListasDasVendas.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/DialogService.h"
#include "core/util/Digitados.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "registers/service/RotaTecnica.h"
#include "sales/forms/ComunsDaExpedicao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace relatorios;


// The controls are created before the keys, signals and first values are set, because those steps
// use the control pointers. The pointers have no initial value in the class, so nothing may read
// one before its line here has run.
TF_ConsRotaTec::TF_ConsRotaTec(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_ConsRotaTec"_s);
    setWindowTitle(u"Consultar Rota Técnica"_s);
    // No frame: the title panel carries the caption and "&Fechar" closes it.
    setWindowFlag(Qt::FramelessWindowHint);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    // A panel holding one caption, in the theme's secondary colour.
    const auto painel = [this, &contexto, raiz](const char *nome, const QString &texto, bool negrito) {
        QFrame *p = ui::controles::faixa(this, nome, contexto.EstiloAtual().SecondaryColor);
        auto *l = new QHBoxLayout(p);
        QLabel *rotulo = ui::controles::rotulo(p, "", texto);
        QFont fonte = rotulo->font();
        fonte.setBold(negrito);
        rotulo->setFont(fonte);
        l->addWidget(rotulo);
        raiz->addWidget(p);
        return p;
    };
    pnTitulo = painel("pnTitulo", u"Consultar Rota Técnica"_s, true);
    auto *f = new QGridLayout;
    raiz->addLayout(f);
    cbempresa = new QComboBox(this);
    cbempresa->setObjectName(u"cbempresa"_s);
    // Editable, so a company number can be typed as well as picked; filtro() reads the text, not
    // the index of the entry.
    cbempresa->setEditable(true);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    edtTecnico = registers::CaixaDoCadastro(this, "edtTecnico", 10);
    edtRota = registers::CaixaDoCadastro(this, "edtRota", 10);
    edtOS = registers::CaixaDoCadastro(this, "edtOS", 10);
    edtCliente = registers::CaixaDoCadastro(this, "edtCliente", 10);
    lbTecnico = new QLabel(this);
    lbCliente = new QLabel(this);
    btTecnico = new QPushButton(u"F2"_s, this);
    btCliente = new QPushButton(u"F2"_s, this);
    btConsultar = new QPushButton(u"Consultar"_s, this);
    btConsultar->setObjectName(u"btConsultar"_s);
    f->addWidget(new QLabel(u"Empresa:"_s, this), 0, 0);
    f->addWidget(cbempresa, 0, 1);
    f->addWidget(new QLabel(u"Período:"_s, this), 0, 2);
    f->addWidget(ini, 0, 3);
    f->addWidget(new QLabel(u"a"_s, this), 0, 4);
    f->addWidget(fin, 0, 5);
    f->addWidget(new QLabel(u"Técnico:"_s, this), 1, 0);
    f->addWidget(edtTecnico, 1, 1);
    f->addWidget(btTecnico, 1, 2);
    f->addWidget(lbTecnico, 1, 3, 1, 3);
    f->addWidget(new QLabel(u"Rota:"_s, this), 2, 0);
    f->addWidget(edtRota, 2, 1);
    f->addWidget(new QLabel(u"O.S:"_s, this), 2, 2);
    f->addWidget(edtOS, 2, 3);
    f->addWidget(new QLabel(u"Cliente:"_s, this), 3, 0);
    f->addWidget(edtCliente, 3, 1);
    f->addWidget(btCliente, 3, 2);
    f->addWidget(lbCliente, 3, 3, 1, 2);
    f->addWidget(btConsultar, 3, 5);
    gradeRotas = GradeDasColunas(this, "gradeRotas", ColunasDasRotas());
    raiz->addWidget(gradeRotas);
    pnAtendimentos = painel("pnAtendimentos", u"Atendimentos"_s, false);
    gradeVisitas = GradeDasColunas(this, "gradeVisitas", ColunasDasVisitas());
    raiz->addWidget(gradeVisitas);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btFechar = new QPushButton(u"&Fechar"_s, this);
    btSegundaVia = new QPushButton(u"2ª via"_s, this);
    btSegundaVia->setObjectName(u"btSegundaVia"_s);
    btLista = new QPushButton(u"Lista"_s, this);
    btLista->setObjectName(u"btLista"_s);
    // Buttons in a QDialog are auto-default, and Enter in a field could then press one of them.
    // Here Enter is meant to move between the fields.
    for (QPushButton *b : {btTecnico, btCliente, btConsultar, btFechar, btSegundaVia, btLista})
        b->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(btSegundaVia);
    botoes->addWidget(btLista);
    botoes->addWidget(btFechar);
    // F2 in the code does what its button does; Enter goes from field to
    // field.
    for (QPushButton *b : {btTecnico, btCliente})
        b->setFocusPolicy(Qt::NoFocus);
    ui::TeclasDaTela &teclas = ui::TeclasDaTela::de(this);
    teclas.enterAvanca({cbempresa, ini, fin, edtTecnico, edtRota, edtOS, edtCliente});
    for (QLineEdit *e : {edtTecnico, edtRota, edtOS, edtCliente})
        teclas.somenteDigitos(e, u"\nInforme somente números!"_s);
    // eventFilter() answers F2 for these two fields only, the ones that have a search behind them.
    for (QLineEdit *e : {edtTecnico, edtCliente})
        e->installEventFilter(this);

    connect(btConsultar, &QPushButton::clicked, this, &TF_ConsRotaTec::Consultar);
    connect(btSegundaVia, &QPushButton::clicked, this, &TF_ConsRotaTec::SegundaVia);
    connect(btLista, &QPushButton::clicked, this, &TF_ConsRotaTec::Lista);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btTecnico, &QPushButton::clicked, this, [this] { pesquisar(edtTecnico); });
    connect(btCliente, &QPushButton::clicked, this, [this] { pesquisar(edtCliente); });
    // The row and column numbers the signal carries are dropped, as mostrarVisitas() reads the
    // current row itself.
    connect(gradeRotas, &QTableWidget::currentCellChanged, this, &TF_ConsRotaTec::mostrarVisitas);
    // The end of editing looks up the name of the typed code; pesquisar() emits the same signal to
    // get here after a choice. A blank field makes no query.
    connect(edtTecnico, &QLineEdit::editingFinished, this, [this] {
        if (!edtTecnico->text().trimmed().isEmpty())
            lbTecnico->setText(ListasDasVendas(m_contexto.DM().Conexao()).NomeDoTecnico(edtTecnico->text().toInt()));
    });
    connect(edtCliente, &QLineEdit::editingFinished, this, [this] {
        if (!edtCliente->text().trimmed().isEmpty())
            lbCliente->setText(ListasDasVendas(m_contexto.DM().Conexao()).NomeDoCliente(edtCliente->text().toInt()));
    });

    // The blank first entry means no company: codigoDoFiltro() turns it into 0.
    cbempresa->addItem(QString());
    for (int e : ListasDasVendas(contexto.DM().Conexao()).Empresas())
        cbempresa->addItem(QString::number(e));
    // Both ends start at today, so an untouched period covers a single day.
    PorNaCaixa(ini, contexto.Relogio().today());
    PorNaCaixa(fin, contexto.Relogio().today());
    ini->setFocus();
}

// F2 is taken before the line edit sees it, and returning true ends its handling. The cast to
// QLineEdit holds because objeto was just compared with the two line edits.
bool TF_ConsRotaTec::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_F2 && (objeto == edtTecnico || objeto == edtCliente)) {
            pesquisar(static_cast<QLineEdit *>(objeto));
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Opens the general search and puts the value chosen into campo. A field other than edtTecnico is
// searched as a customer, so a third field would need a branch of its own.
void TF_ConsRotaTec::pesquisar(QLineEdit *campo)
{
    shell::PedidoDeConsulta c;
    if (campo == edtTecnico) {
        // Fields and titles run in parallel: the title at index 2 heads the field at index 2, so
        // both lists must change together.
        c.campos = {u"nome"_s, u"endereco"_s, u"telcelular"_s, u"telconv"_s};
        c.titulos = {u"Nome"_s, u"endereco"_s, u"telCelular"_s, u"telCOnv"_s};
        c.tabela = u"t_tecnico"_s;
        c.campoRetorno = u"autocod"_s;
    } else {
        c.campos = {u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cdcli"_s, u"cdemp"_s};
        c.titulos = {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s, u"Empresa"_s};
        c.tabela = u"t_cli"_s;
        c.campoRetorno = u"cdcli"_s;
    }
    try {
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(c);
        if (r.escolhido()) {
            campo->setText(r.valor);
            // setText() does not emit editingFinished, so it is emitted here to run the name
            // lookup connected in the constructor.
            emit campo->editingFinished();
        }
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    // Reached after a choice, a cancelled search and a caught error alike, so typing goes on in
    // the same field.
    campo->setFocus();
}

namespace {

// A code filter: none when blank; a text that is no code is refused rather
// than read as "every code".
int codigoDoFiltro(const QString &texto, const QString &campo)
{
    return texto.trimmed().isEmpty() ? 0 : CodigoDigitado(texto, campo);
}

} // namespace

// Turns the fields into a filter, with 0 for a blank code and an invalid QDate where a box yields
// no date. Both callers run it inside their try, since a text that is no code is refused here.
FiltroDeRotas TF_ConsRotaTec::filtro() const
{
    FiltroDeRotas f;
    f.empresa = codigoDoFiltro(cbempresa->currentText(), u"empresa"_s);
    f.de = vx::DataDaCaixa(ini, u"Período inicial"_s).value_or(QDate());
    f.ate = vx::DataDaCaixa(fin, u"Período final"_s).value_or(QDate());
    f.tecnico = codigoDoFiltro(edtTecnico->text(), u"técnico"_s);
    f.rota = codigoDoFiltro(edtRota->text(), u"rota"_s);
    f.os = codigoDoFiltro(edtOS->text(), u"O.S."_s);
    f.cliente = codigoDoFiltro(edtCliente->text(), u"cliente"_s);
    return f;
}

void TF_ConsRotaTec::Consultar()
{
    try {
        // m_rotas is replaced only once filter and query have both succeeded. After an Error the
        // earlier routes and both grids stay as they were and still match each other.
        const FiltroDeRotas f = filtro();
        m_rotas = RotasTecnicas(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // m_rotas already holds the new rows at this point, so a cell change signalled during the
    // filling reads the new list.
    PreencherGrade(gradeRotas, ColunasDasRotas(), m_rotas.linhas);
    // The cursor goes to the last route: with 5 routes, to row 4.
    if (!m_rotas.linhas.isEmpty())
        gradeRotas->setCurrentCell(int(m_rotas.linhas.size()) - 1, 0);
    // currentCellChanged is emitted only when the current cell really changes. The direct call
    // covers an empty result and a cursor that was already on that cell.
    mostrarVisitas();
}

// No current row (-1), a row beyond the list or a missing route number all give route 0, which
// empties the visits grid without a query.
void TF_ConsRotaTec::mostrarVisitas()
{
    const int l = gradeRotas->currentRow();
    const int rota = l >= 0 && l < m_rotas.linhas.size() ? m_rotas.linhas[l].value(u"rota"_s).toInt() : 0;
    PreencherGrade(gradeVisitas, ColunasDasVisitas(),
                   rota > 0 ? VisitasDaRota(m_contexto.DM().Conexao(), rota).linhas : QList<QVariantMap>());
}

// Only the route number is taken from the current row; the sheet is built anew from it with the
// current user and today's date. Without a current route nothing happens.
void TF_ConsRotaTec::SegundaVia()
{
    const int l = gradeRotas->currentRow();
    if (l < 0 || l >= m_rotas.linhas.size())
        return;
    try {
        registers::RotaTecnica rota(m_contexto.DM().Conexao());
        m_contexto.Dialogos().Visualizar(rota.FolhaDaRota(m_rotas.linhas[l].value(u"rota"_s).toInt(),
                                                          m_contexto.UsuarioAtual().CDUSU().trimmed(),
                                                          m_contexto.Relogio().today()),
                                         registers::RotaTecnica::CaptionDaFolha());
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// Makes its own query from the fields, not from m_rotas. It works before Consultar was ever
// pressed, and after a field is changed it follows the field rather than the grid.
void TF_ConsRotaTec::Lista()
{
    Session &s = m_contexto.DM().Conexao();
    try {
        const FiltroDeRotas f = filtro();
        CabecalhoDaListagem c;
        if (f.empresa > 0)
            c.empresa = ListasDasVendas(s).RazaoDaEmpresa(f.empresa);
        c.de = ini->text();
        c.ate = fin->text();
        // A name stays beside a code field emptied since; the listing names
        // only the customer and technician it is filtered by.
        c.cliente = edtCliente->text().trimmed().isEmpty() ? QString() : lbCliente->text();
        c.tecnico = edtTecnico->text().trimmed().isEmpty() ? QString() : lbTecnico->text();
        c.emissao = m_contexto.Relogio().now();
        m_contexto.Dialogos().Visualizar(ImprimirListagemDasRotas(VisitasDasRotas(s, f), c));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::sales
