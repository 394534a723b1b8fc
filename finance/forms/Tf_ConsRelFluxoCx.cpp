/*
 * Lets the user pick a period, company, carrier, account, user and history text, and turns them
 * into a previewed cash-flow report or an exported table. The pick lists are filled once, when the
 * window opens, and their first entry stands for no restriction. Both buttons take the same path:
 * filtro() reads the controls, portadores() adds the carriers the user may see, and the query
 * result goes to the menu's dialogs. Errors of type Error raised on that path are caught in the
 * click handlers and shown as a message, so the window stays open with its filters.
 */
#include "finance/forms/Tf_ConsRelFluxoCx.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/payables/LivroCaixaDoDia.h"
#include "finance/payables/RelatorioDeFluxoDeCaixa.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

Tf_ConsRelFluxoCx::Tf_ConsRelFluxoCx(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_ConsRelFluxoCx"_s);
    setWindowTitle(u"Relatório de Fluxo de Caixa"_s);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    // Each combo gets an object name and the dialog as parent, so Qt deletes it with the window.
    auto combo = [this](const char *nome) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    cbemp = combo("cbemp");
    cbpor = combo("cbpor");
    cbconta = combo("cbconta");
    cbusu = combo("cbusu");
    edthist = Caixa(this, "edthist");
    MaiusculasAoDigitar(edthist);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(ini);
    periodo->addWidget(fin);
    auto *f = new QFormLayout;
    f->addRow(u"Período de / até"_s, periodo);
    f->addRow(u"Empresa"_s, cbemp);
    f->addRow(u"Portador"_s, cbpor);
    f->addRow(u"Conta"_s, cbconta);
    f->addRow(u"Usuário"_s, cbusu);
    f->addRow(u"Histórico:"_s, edthist);
    BitBtn3 = Botao(this, "BitBtn3", u"Imprimir"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Excel"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Fechar"_s);
    auto *b = new QHBoxLayout;
    b->addStretch();
    for (QPushButton *x : {BitBtn3, BitBtn2, BitBtn4})
        b->addWidget(x);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(b);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_ConsRelFluxoCx::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_ConsRelFluxoCx::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    // The list order is the path Enter follows through the fields, so a new filter has to be
    // inserted at its visual place.
    ui::TeclasDaTela::de(this).enterAvanca({ini, fin, cbemp, cbpor, cbconta, cbusu, edthist});
}

// Built anew on each call from the session's administrator flag and the user's rights. The report,
// the wallet position and the export all pass through here, so the three are held to the same
// carriers.
PortadoresPermitidos Tf_ConsRelFluxoCx::portadores() const
{
    return PortadoresPermitidos(m_contexto.Sessao().administrador, m_contexto.Direitos().nomes());
}

void Tf_ConsRelFluxoCx::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // m_mostrado keeps a second showing from appending every entry to the combos again and from
    // resetting the dates the user typed.
    if (!ui::AberturaDaJanela(e) || m_mostrado)
        return;
    m_mostrado = true;
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
    Session &s = m_contexto.DM().Conexao();
    cbemp->addItem(u"< Todas >"_s);
    const ListasDaFinanca listas(s);
    // The code is padded to three digits for display, and the plain number goes in the item's
    // data: company 7 named Matriz reads "007 - Matriz" and carries 7.
    for (const ItemDaLista &e : listas.ApelidosDasEmpresas())
        cbemp->addItem(u"%1 - %2"_s.arg(e.codigo.toInt(), 3, 10, QLatin1Char('0')).arg(e.texto), e.codigo.toInt());
    cbpor->addItem(u"< Todos >"_s);
    // By code and then name, the blank and null codes (000) first: the
    // engines place a null code apart from a blank one each its own way.
    QList<Portador> bancos;
    for (const ItemDaLista &b : listas.Bancos(FiltroDeBancos::Todos, OrdemDaLista::PorCodigo))
        bancos << Portador{b.codigo.toString().trimmed(), b.texto};
    std::stable_sort(bancos.begin(), bancos.end(), [](const Portador &a, const Portador &b) {
        return std::pair(a.codigo(), a.deban) < std::pair(b.codigo(), b.deban);
    });
    for (const Portador &p : bancos)
        cbpor->addItem(p.rotulo(3), p.codigo());
    cbconta->addItem(u"< Todas >"_s);
    // Each account carries two keys: codcta in the default data role and codred in the role after
    // it. filtro() reads both, so the roles must stay the same in the two places.
    for (const ContaDoPlano &c : listas.ContasPeloPlano()) {
        cbconta->addItem(c.decta, c.codcta);
        cbconta->setItemData(cbconta->count() - 1, c.codred, Qt::UserRole + 1);
    }
    cbusu->addItem(u"< Todos >"_s);
    cbusu->addItems(listas.UsuariosDoFluxoDeCaixa());
}

// Index 0 of each combo is the placeholder, so a field of the filter is set only above it and
// otherwise keeps its default. Company, carrier and account are read from the item's data; the
// user has none and is taken by the visible text.
FiltroDoFluxoDoCaixa Tf_ConsRelFluxoCx::filtro() const
{
    FiltroDoFluxoDoCaixa f;
    f.ini = LerData(ini->text(), u"Período de"_s);
    f.fin = LerData(fin->text(), u"até"_s);
    if (cbemp->currentIndex() > 0)
        f.cdemp = cbemp->currentData().toInt();
    if (cbpor->currentIndex() > 0)
        f.codpor = cbpor->currentData().toInt();
    if (cbconta->currentIndex() > 0) {
        f.codcta = cbconta->currentData().toString();
        // An account without a place in the chart has nothing below it: it alone.
        if (f.codcta.trimmed().isEmpty())
            f.codred = cbconta->currentData(Qt::UserRole + 1).toInt();
    }
    if (cbusu->currentIndex() > 0)
        f.codusu = cbusu->currentText();
    f.historico = edthist->text();
    return f;
}

void Tf_ConsRelFluxoCx::BitBtn3Click()
{
    try {
        const FiltroDoFluxoDoCaixa f = filtro();
        Session &s = m_contexto.DM().Conexao();
        // The whole result is read before anything is opened: with no movement the user gets a
        // message and returns to the first date, and no preview appears.
        const FluxoDoLivroCaixa fluxo = MontarFluxoDeCaixa(s, f, portadores());
        if (fluxo.vazio()) {
            MensagemOK(u"Não há movimentação neste período!"_s);
            ini->setFocus();
            return;
        }
        // The wallets' cash and cheques, as the cash book shows the last day:
        // the chosen carrier's when it is a wallet, every wallet's with all.
        std::optional<DivisaoDaCarteira> carteira;
        // The position belongs to one day: the end of the period, or its start when no end was
        // given. From 01/03 to 15/03 it is taken on 15/03; with both dates blank it is left out
        // and the report receives an empty carteira.
        const std::optional<QDate> diaDaPosicao = f.fin ? f.fin : f.ini;
        if (diaDaPosicao) {
            // Only day, company and carrier narrow the wallet position. Account, user and history
            // text restrict the entries above but not this division.
            FiltroDoCaixa dia;
            dia.dia = *diaDaPosicao;
            dia.cdemp = f.cdemp;
            dia.codpor = f.codpor;
            carteira = LivroCaixaDoDia(s, portadores(), m_contexto.UsuarioAtual().CDUSU()).Ler(dia).carteira;
        }
        CabecalhoDoFluxo c;
        // The heading names what was printed, not the pick list's placeholder.
        c.empresa = cbemp->currentIndex() > 0 ? cbemp->currentText() : u"Todas as empresas"_s;
        c.portador = cbpor->currentIndex() > 0 ? cbpor->currentText() : u"Todos os portadores"_s;
        c.periodo = ini->text() + u" - "_s + fin->text();
        c.usuario = cbusu->currentText();
        c.emissao = m_contexto.Relogio().now();
        c.inicio = ini->text();
        c.fim = fin->text();
        m_contexto.Dialogos().Visualizar(MontarRelatorioDeFluxo(fluxo, c, carteira)->build(), u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ConsRelFluxoCx::BitBtn2Click()
{
    try {
        // The export ignores the history text and the user even when they are filled in, so it can
        // hold more entries than the printed report for the same screen.
        FiltroDoFluxoDoCaixa f = filtro();
        f.historico.clear();
        f.codusu.clear();
        const ListaDoFluxoParaExportar lista = ExportarFluxoDeCaixa(m_contexto.DM().Conexao(), f, portadores());
        // The lines are copied into a temporary model because ExportarDados takes a model and
        // column numbers. It lives only until this handler returns, while appendRow hands it the
        // ownership of the items.
        QStandardItemModel modelo(0, int(lista.colunas.size()));
        modelo.setHorizontalHeaderLabels(lista.colunas);
        for (const QStringList &linha : lista.linhas) {
            QList<QStandardItem *> itens;
            for (const QString &texto : linha)
                itens << new QStandardItem(texto);
            modelo.appendRow(itens);
        }
        // Every column is exported, in the order the query returned them: four columns give 0, 1,
        // 2, 3.
        QList<int> colunas;
        for (int i = 0; i < modelo.columnCount(); ++i)
            colunas << i;
        m_contexto.Dialogos().ExportarDados(modelo, colunas);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
