#include "finance/forms/TF_FluxoCx.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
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
#include "finance/forms/ConsultaDeConta.h"
#include "finance/payables/ConfiguracoesDePagamento.h"
#include "finance/receivables/CondicoesSql.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

TF_FluxoCx::TF_FluxoCx(shell::IContextoDoMenu &contexto, LivroCaixaDoDia &livro, int tag, qint64 nrlan,
                       const LancamentoNoCaixa &l, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_livro(livro), m_tag(tag), m_nrlan(nrlan)
{
    setObjectName(u"TF_FluxoCx"_s);
    setWindowTitle(u".:: Mnt Caixa"_s);
    DBEdit4 = Caixa(this, "DBEdit4");
    DBEdit2 = CaixaDeData(this, "DBEdit2");
    DBEdit3 = Caixa(this, "DBEdit3", 15);
    MaiusculasAoDigitar(DBEdit3);
    DBEdit1 = Caixa(this, "DBEdit1");
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    // Clicked, the lookup button leaves the focus in the account box: the
    // lookup it opens is not a leaving of the box that asks for one as well.
    SpeedButton1->setFocusPolicy(Qt::TabFocus);
    st_conta = new QLabel(this);
    st_conta->setObjectName(u"st_conta"_s);
    DBEdit5 = Caixa(this, "DBEdit5", 40);
    MaiusculasAoDigitar(DBEdit5);
    DBEdit7 = Caixa(this, "DBEdit7");
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox2->setObjectName(u"DBLookupComboBox2"_s);
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(u"DBLookupComboBox1"_s);
    DBEdit8 = Caixa(this, "DBEdit8", 1);
    MaiusculasAoDigitar(DBEdit8);
    DBCheckBox1 = new QCheckBox(u"Transferência"_s, this);
    DBCheckBox1->setObjectName(u"DBCheckBox1"_s);
    auto *conta = new QHBoxLayout;
    conta->addWidget(DBEdit1);
    conta->addWidget(SpeedButton1);
    conta->addWidget(st_conta);
    auto *f = new QFormLayout;
    f->addRow(u"Empresa"_s, DBEdit4);
    f->addRow(u"Data"_s, DBEdit2);
    f->addRow(u"Documento"_s, DBEdit3);
    f->addRow(u"Conta"_s, conta);
    f->addRow(u"Histórico"_s, DBEdit5);
    f->addRow(u"Valor"_s, DBEdit7);
    f->addRow(u"Portador"_s, DBLookupComboBox2);
    f->addRow(u"Tipo"_s, DBLookupComboBox1);
    // The one-letter status, with what its letters mean beside it.
    auto *status = new QHBoxLayout;
    status->addWidget(DBEdit8);
    status->addWidget(new QLabel(u"Débito - Crédito"_s, this));
    status->addStretch();
    f->addRow(u"Status"_s, status);
    f->addRow(QString(), DBCheckBox1);
    BitBtn3 = Botao(this, "BitBtn3", u"Salvar"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Fechar"_s);
    // The theme: the form in its background colour, the buttons' panel in
    // the secondary one.
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    QFrame *painel = ui::controles::faixa(this, "Panel1", m_contexto.EstiloAtual().SecondaryColor);
    auto *b = new QHBoxLayout(painel);
    b->addStretch();
    b->addWidget(BitBtn3);
    b->addWidget(BitBtn4);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(f);
    lay->addWidget(painel);

    Session &s = m_contexto.DM().Conexao();
    const PortadoresPermitidos portadores(m_contexto.Sessao().administrador, m_contexto.Direitos().nomes());
    // A user with a carrier of their own posts on that carrier alone.
    const QString proprio = m_contexto.UsuarioAtual().PORTADOR().trimmed();
    const int codigoProprio = proprio.section(u'-', 0, 0).trimmed().toInt();
    for (const Portador &p : portadores.ativos(s))
        if (proprio.isEmpty() || p.codigo() == codigoProprio)
            DBLookupComboBox2->addItem(p.deban, p.codigo());
    for (const TipoDePagamento &t : ConfiguracoesDePagamento::TiposDoLivroCaixa(s))
        DBLookupComboBox1->addItem(t.detpg, t.cdtpg);
    DBEdit4->setText(l.cdemp > 0 ? QString::number(l.cdemp) : QString());
    DBEdit2->setText(l.datalan.toString(u"dd/MM/yyyy"_s));
    // The boxes limit what is typed; a longer text another writer stored is
    // shown and kept whole.
    DBEdit3->setMaxLength(qMax(DBEdit3->maxLength(), int(l.numdoc.size())));
    DBEdit5->setMaxLength(qMax(DBEdit5->maxLength(), int(l.histo.size())));
    DBEdit3->setText(l.numdoc);
    DBEdit1->setText(l.codred > 0 ? QString::number(l.codred) : QString());
    DBEdit5->setText(l.histo);
    DBEdit7->setText(l.valor.isZero() ? QString() : l.valor.toString(2, true));
    // Shown in cents, the value keeps its stored decimals unless retyped.
    m_valorCarregado = l.valor;
    m_valorMostrado = DBEdit7->text();
    DBEdit8->setText(l.status);
    DBCheckBox1->setChecked(l.transfSN == u"S"_s);
    DBLookupComboBox2->setCurrentIndex(DBLookupComboBox2->findData(l.codpor));
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(l.cdtpg));
    // A changed entry whose carrier or type the lists no longer offer (made
    // inactive since, a type not posted by hand) keeps it: shown by its name
    // and saved as stored unless another is picked.
    if (m_tag == 1) {
        if (l.codpor > 0 && DBLookupComboBox2->currentIndex() < 0) {
            // The register keeps the code as typed ("033"), the entry as a number.
            const QString codigo = QString::number(l.codpor);
            const QString nome = s.scalar(u"SELECT "_s + NomeDoPortador(u"B"_s, u"?"_s), {codigo}).toString().trimmed();
            DBLookupComboBox2->addItem(nome.isEmpty() ? codigo : nome, l.codpor);
            DBLookupComboBox2->setCurrentIndex(DBLookupComboBox2->count() - 1);
        }
        if (l.cdtpg > 0 && DBLookupComboBox1->currentIndex() < 0) {
            const std::optional<TipoDePagamento> tipo = ConfiguracoesDePagamento::Tipo(s, l.cdtpg);
            DBLookupComboBox1->addItem(tipo ? tipo->detpg.trimmed() : QString::number(l.cdtpg), l.cdtpg);
            DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->count() - 1);
        }
    }

    // Checked on every leaving, changed or not: the end of editing of a line
    // edit comes only when its text changed.
    DBEdit1->installEventFilter(this);
    DBEdit4->installEventFilter(this);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_FluxoCx::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        const QString codigo = PesquisarConta(
            m_contexto, {{u"tipo"_s, shell::FiltroDaConsulta::Operador::Igual, u"A"_s},
                         {u"debcre"_s, shell::FiltroDaConsulta::Operador::Igual, DBEdit8->text().trimmed().toUpper()}});
        if (!codigo.isEmpty())
            DBEdit1->setText(codigo);
        DBEdit1->setFocus();
    });
    F2Pesquisa(DBEdit1, [this] { SpeedButton1->click(); });
    ui::TeclasDaTela::de(this)
        .enterAvanca({DBEdit4, DBEdit2, DBEdit3, DBEdit1, DBEdit5, DBEdit7, DBLookupComboBox2, DBLookupComboBox1,
                      DBEdit8, DBCheckBox1})
        .enterPassa({SpeedButton1})
        .decimal(DBEdit7);
}

TF_FluxoCx::~TF_FluxoCx()
{
    // Freed while shown, the boxes lose the focus in the base destructor:
    // their leaving must not reach a form half gone.
    DBEdit1->removeEventFilter(this);
    DBEdit4->removeEventFilter(this);
}

bool TF_FluxoCx::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving means the focus going to another control of the form; a
    // message, a lookup or another window taking it does not count.
    if (evento->type() == QEvent::FocusOut && (objeto == DBEdit1 || objeto == DBEdit4)) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (objeto == DBEdit4)
                DBEdit4Exit();
            else
                DBEdit1Exit();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TF_FluxoCx::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    DBCheckBox1->setEnabled(m_contexto.ItemHabilitado(u"LivroCaixaTransfBanco1"_s));
    CaixasPlanas(findChildren<QLineEdit *>());
    DBEdit4->setText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    if (m_tag == 0 && !m_contexto.Sessao().administrador && !m_contexto.ItemHabilitado(u"LivroCaixaLanasCrdito1"_s)) {
        DBEdit8->setText(u"D"_s);
        DBEdit8->setEnabled(false);
    }
    if (m_tag == 1)
        st_conta->setText(descricaoDaConta(DBEdit1->text()));
    DBEdit4->setFocus();
}

QString TF_FluxoCx::descricaoDaConta(const QString &codigo)
{
    const QString chave = codigo.trimmed().toUpper();
    if (chave.isEmpty())
        return {};
    if (!m_contas.contains(chave))
        m_contas.insert(chave, ListasDaFinanca(m_contexto.DM().Conexao()).NomeDaConta(chave.toInt()).value_or(QString()));
    return m_contas.value(chave);
}

bool TF_FluxoCx::empresaExiste(int cdemp)
{
    const auto achada = m_empresas.constFind(cdemp);
    if (achada != m_empresas.constEnd())
        return *achada;
    const bool existe = ListasDaFinanca(m_contexto.DM().Conexao()).EmpresaExiste(cdemp);
    m_empresas.insert(cdemp, existe);
    return existe;
}

void TF_FluxoCx::DBEdit1Exit()
{
    st_conta->setText(descricaoDaConta(DBEdit1->text()));
    if (!DBEdit1->text().trimmed().isEmpty() && st_conta->text().isEmpty() &&
        MensagemSimNao(u"Código Inválido, pesquisar o correto?"_s) == 1)
        SpeedButton1->click();
}

void TF_FluxoCx::DBEdit4Exit()
{
    bool ok = false;
    const int cdemp = DBEdit4->text().trimmed().toInt(&ok);
    if (!ok || cdemp <= 0 || !empresaExiste(cdemp))
        MensagemOK(u"Empresa incorreta!"_s);
}

void TF_FluxoCx::BitBtn3Click()
{
    LancamentoNoCaixa l;
    l.cdemp = DBEdit4->text().trimmed().toInt();
    // A date left blank or impossible ("31/02") is told as such, not as a
    // date later than today.
    try {
        const std::optional<QDate> data = LerData(DBEdit2->text(), u"Data"_s);
        if (!data)
            throw Error(u"Informar a Data de Lançamento"_s);
        l.datalan = *data;
    } catch (const Error &e) {
        MensagemDoErro(e);
        DBEdit2->setFocus();
        return;
    }
    l.numdoc = DBEdit3->text().trimmed();
    l.codred = DBEdit1->text().trimmed().toInt();
    l.histo = DBEdit5->text().trimmed();
    QString valor = DBEdit7->text().trimmed();
    valor.remove(u'.');
    l.valor = DBEdit7->text() == m_valorMostrado ? m_valorCarregado : Currency::parse(valor).value_or(Currency());
    l.status = DBEdit8->text();
    l.codpor = DBLookupComboBox2->currentData().toInt();
    l.cdtpg = DBLookupComboBox1->currentData().toInt();
    l.transfSN = DBCheckBox1->isChecked() ? u"S"_s : u"N"_s;
    const QDate hoje = m_contexto.Relogio().now().date();
    try {
        ValidarLancamento(m_contexto.DM().Conexao(), l, hoje);
    } catch (const Error &e) {
        MensagemDoErro(e);
        const QString m = e.message();
        QWidget *foco = DBEdit7;
        if (m.startsWith(u"A data"_s))
            foco = DBEdit2;
        else if (m.startsWith(u"Empresa"_s))
            foco = DBEdit4;
        else if (m.contains(u"Conta"_s) || m.contains(u"conta"_s))
            foco = DBEdit1;
        else if (m.contains(u"Portador"_s))
            foco = DBLookupComboBox2;
        else if (m.contains(u"Tipo"_s))
            foco = DBLookupComboBox1;
        else if (m.startsWith(u"Situação"_s))
            foco = DBEdit8;
        foco->setFocus();
        return;
    }
    if (MensagemSimNao(u"Confirma os Dados?"_s) == 1) {
        try {
            m_livro.Gravar(m_tag == 1 ? m_nrlan : 0, l,
                           m_contexto.Sessao().administrador || m_contexto.ItemHabilitado(u"LivroCaixaLanasCrdito1"_s),
                           hoje);
            m_gravado = true;
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
    }
    accept();
}

} // namespace vx::finance::forms
