#include "app/TF_cadusu.h"

#include "sales/counter/ComandosDoPdv.h"

#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ContasDeUsuario.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "app/TF_NovoCadUsu.h"
#include "app/Tf_CopyUsuarios.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/orm/SimpleDAO.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace vx::app {

namespace {
const QString HintDoCaixa = QStringLiteral("B.B");
const QString HintDosPortadores = QStringLiteral("J");
}

TF_cadusu::TF_cadusu(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent)
    , m_session(contexto.DM().Conexao())
    , m_contas(std::make_unique<shell::ContasDeUsuario>(m_session, contexto.Direitos(), contexto.Relogio()))
    , T_USER(std::make_unique<TT_USERS>())
{
    // The screen itself needs the right, whatever opened it.
    contexto.Direitos().exigir(shell::ContasDeUsuario::DireitoDaTela(), QStringLiteral("manter contas de usuários"));
    setObjectName(QStringLiteral("F_cadusu"));
    setWindowTitle(QStringLiteral(".:: Contas de Usuários"));

    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    usu = new QComboBox(this);
    usu->setObjectName(QStringLiteral("usu"));
    usu->setEditable(true);
    usu->lineEdit()->setMaxLength(10);
    lbNumero = new QLabel(this);
    lbNumero->setObjectName(QStringLiteral("lbNumero"));
    DEUSU = new QLineEdit(this);
    DEUSU->setObjectName(QStringLiteral("DEUSU"));
    DEUSU->setMaxLength(30);
    SENHA = new QLineEdit(this);
    SENHA->setObjectName(QStringLiteral("SENHA"));
    SENHA->setEchoMode(QLineEdit::Password);
    SENHA->setMaxLength(10);
    ADM = new QCheckBox(QStringLiteral("Administrador"), this);
    ADM->setObjectName(QStringLiteral("ADM"));
    ATIVO = new QCheckBox(QStringLiteral("Ativo"), this);
    ATIVO->setObjectName(QStringLiteral("ATIVO"));
    DESCMAX = new QLineEdit(this);
    DESCMAX->setObjectName(QStringLiteral("DESCMAX"));
    auto *linhaUsu = new QHBoxLayout;
    linhaUsu->addWidget(usu, 1);
    linhaUsu->addWidget(new QLabel(QStringLiteral("Código do Usuário:"), this));
    linhaUsu->addWidget(lbNumero);
    form->addRow(QStringLiteral("Usuário:"), linhaUsu);
    form->addRow(QStringLiteral("Nome:"), DEUSU);
    form->addRow(QStringLiteral("Senha:"), SENHA);
    auto *flags = new QHBoxLayout;
    flags->addWidget(ADM);
    flags->addWidget(ATIVO);
    form->addRow(QString(), flags);
    form->addRow(QStringLiteral("Extra Desconto no Vendas %:"), DESCMAX);
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(QStringLiteral("cbempcad"));
    cbempcad->setToolTip(QStringLiteral("Empresa em que o usuário pode abrir e operar o caixa."));
    form->addRow(QStringLiteral("Empresa Cad:"), cbempcad);
    lay->addLayout(form);

    TabSet1 = new QTabBar(this);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setExpanding(false);
    for (const shell::ItemDoMenu &item : shell::CatalogoDoMenu()) {
        if (item.hint.size() <= 2 && item.tag == 1) {
            TabSet1->addTab(QString(item.caption).remove(u'&'));
            Menus << item.hint;
        } else if (item.caption == sales::AbaDosDireitosDoPdv()) {
            TabSet1->addTab(item.caption);
            Menus << HintDoCaixa;
        }
    }
    lay->addWidget(TabSet1);
    auto *listas = new QHBoxLayout;
    chk = new QListWidget(this);
    chk->setObjectName(QStringLiteral("chk"));
    emps = new QListWidget(this);
    emps->setObjectName(QStringLiteral("emps"));
    listas->addWidget(chk, 3);
    listas->addWidget(emps, 1);
    lay->addLayout(listas, 1);

    auto *botoes = new QHBoxLayout;
    bNovo = new QPushButton(QStringLiteral("Novo"), this);
    bSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    bExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    SpeedButton3 = new QPushButton(QStringLiteral("Copiar Direitos"), this);
    bSair = new QPushButton(QStringLiteral("Sair"), this);
    for (auto *b : {bNovo, bSalvar, bExcluir, SpeedButton3, bSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    bNovo->setObjectName(QStringLiteral("bNovo"));
    bSalvar->setObjectName(QStringLiteral("bSalvar"));
    bExcluir->setObjectName(QStringLiteral("bExcluir"));
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    bSair->setObjectName(QStringLiteral("bSair"));
    lay->addLayout(botoes);

    carregarUsuarios();
    carregarEmpresasDoCaixa();
    usu->setCurrentIndex(0);

    connect(usu->lineEdit(), &QLineEdit::editingFinished, this, &TF_cadusu::usuExit);
    connect(usu, &QComboBox::activated, this, [this] { usuExit(); });
    connect(TabSet1, &QTabBar::currentChanged, this, &TF_cadusu::TabSet1Change);
    connect(chk, &QListWidget::itemChanged, this, &TF_cadusu::chkClickCheck);
    connect(emps, &QListWidget::itemChanged, this, &TF_cadusu::empsClickCheck);
    connect(bNovo, &QPushButton::clicked, this, &TF_cadusu::bNovoClick);
    connect(bSalvar, &QPushButton::clicked, this, &TF_cadusu::bSalvarClick);
    connect(bExcluir, &QPushButton::clicked, this, &TF_cadusu::bExcluirClick);
    connect(SpeedButton3, &QPushButton::clicked, this, &TF_cadusu::SpeedButton3Click);
    connect(bSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 640);
    TabSet1Change(0);
    monta_empresas();
    emps->setEnabled(false);
}

TF_cadusu::~TF_cadusu() = default;

void TF_cadusu::carregarUsuarios()
{
    // Refilled after every dialog that may add users, so a new one can be
    // chosen at once; what is being typed stays.
    const QString atual = usu->currentText();
    const QSignalBlocker quieto(usu);
    usu->clear();
    usu->addItem(QString());
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDUSU FROM T_USERS ORDER BY CDUSU"));
    while (q.next())
        usu->addItem(q.value(0).toString());
    usu->setCurrentText(atual);
}

void TF_cadusu::carregarEmpresasDoCaixa()
{
    cbempcad->clear();
    try {
        cbempcad->addItems(m_contas->EntradasDaEmpresaDoCaixa());
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

QString TF_cadusu::codigo() const
{
    return usu->currentText().trimmed().toUpper();
}

void TF_cadusu::usuExit()
{
    const QString cod = codigo();
    orm::TSimpleDAO<TT_USERS> dao(orm::TSimpleQuery::New(m_session));
    orm::TEntityList<TT_USERS> lista;
    dao.SQL().Where(QStringLiteral("CDUSU = :CDUSU")).Param(QStringLiteral("CDUSU"), cod).End().Find(lista);
    m_novo = lista.empty();
    T_USER = m_novo ? std::make_unique<TT_USERS>() : std::move(lista.front());
    lbNumero->setText(m_novo ? QString() : QStringLiteral("%1").arg(T_USER->CODIGO(), 3, 10, QLatin1Char('0')));
    DEUSU->setText(T_USER->DEUSU());
    SENHA->clear();
    ADM->setChecked(T_USER->ADM() == u"S");
    ATIVO->setChecked(T_USER->ATIVO() == u"S");
    DESCMAX->setText(QString::number(T_USER->DESCMAX().toDouble(), 'f', 2).replace(u'.', u','));
    carregarEmpresasDoCaixa();
    cbempcad->setCurrentIndex(std::max(0, cbempcad->findText(m_contas->EntradaDaEmpresaDoCaixa(T_USER->EMPCX()))));
    TabSet1Change(TabSet1->currentIndex());
    monta_empresas();
    // A company is linked to a user that exists; with none chosen the list
    // only shows what there is.
    emps->setEnabled(!m_novo);
}

void TF_cadusu::TabSet1Change(int indice)
{
    m_preenchendo = true;
    chk->clear();
    subs.clear();
    const QString hint = Menus.value(indice);
    const QString cod = codigo();
    const auto linha = [&](const QString &texto, const QString &direito) {
        auto *l = new QListWidgetItem(texto.toUpper(), chk);
        l->setFlags(l->flags() | Qt::ItemIsUserCheckable);
        const bool marcado = cod == u"ADM" || (!cod.isEmpty() && m_contas->TemDireito(cod, direito));
        l->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        subs << direito;
    };
    if (hint == HintDosPortadores) {
        QSqlQuery q = m_session.exec(QStringLiteral(
            "SELECT DEBAN FROM T_BCO WHERE (ATIVO IS NULL OR ATIVO <> 'N') AND TRIM(COALESCE(DEBAN, '')) <> '' ORDER BY DEBAN"));
        while (q.next())
            linha(q.value(0).toString().trimmed(), QStringLiteral("Portador") + q.value(0).toString().trimmed().toUpper());
    } else if (hint == HintDoCaixa) {
        // The counter's own commands: the right is the command's name.
        for (const sales::ComandoDoPdv &c : sales::ComandosDoPdv())
            if (c.tag == 2 && !c.itemDoMenu)
                linha(QString::fromUtf8(c.caption), QString::fromLatin1(c.nome).toUpper());
    } else if (!hint.isEmpty()) {
        for (const shell::ItemDoMenu &item : shell::CatalogoDoMenu())
            if (item.tag == 2 && item.hint.startsWith(hint) && shell::FilhosDoMenu(item.nome).isEmpty())
                linha(QString(item.caption).remove(u'&'), item.nome);
    }
    m_preenchendo = false;
}

void TF_cadusu::chkClickCheck(QListWidgetItem *linha)
{
    if (m_preenchendo)
        return;
    const QString cod = codigo();
    if (cod.isEmpty()) {
        MensagemOK(QStringLiteral("Informe o usuário!"));
        usu->setFocus();
        return;
    }
    const QString direito = subs.value(chk->row(linha));
    try {
        m_contas->DefinirDireito(cod, direito, linha->checkState() == Qt::Checked);
    } catch (const Error &e) {
        MensagemOK(e.message());
        m_preenchendo = true;
        linha->setCheckState(linha->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        m_preenchendo = false;
    }
}

void TF_cadusu::monta_empresas()
{
    m_preenchendo = true;
    emps->clear();
    const QList<int> vinculadas = m_contas->EmpresasDoUsuario(codigo());
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDEMP, APELIDO FROM T_EMP ORDER BY APELIDO"));
    while (q.next()) {
        const int cdemp = q.value(0).toInt();
        auto *l = new QListWidgetItem(QStringLiteral("%1 - %2").arg(cdemp, 4, 10, QLatin1Char('0')).arg(q.value(1).toString()), emps);
        l->setData(Qt::UserRole, cdemp);
        l->setFlags(l->flags() | Qt::ItemIsUserCheckable);
        l->setCheckState(vinculadas.contains(cdemp) ? Qt::Checked : Qt::Unchecked);
    }
    m_preenchendo = false;
}

void TF_cadusu::empsClickCheck(QListWidgetItem *linha)
{
    if (m_preenchendo || codigo().isEmpty())
        return;
    try {
        m_contas->DefinirEmpresa(codigo(), linha->data(Qt::UserRole).toInt(), linha->checkState() == Qt::Checked);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void TF_cadusu::bNovoClick()
{
    TF_NovoCadUsu dialogo(*m_contas, this);
    dialogo.exec();
    carregarUsuarios();
    usu->setCurrentText(QString());
    usuExit();
    usu->setFocus();
}

void TF_cadusu::bSalvarClick()
{
    if (MensagemSimNao(QStringLiteral("Confirma Cadastro?")) != 1)
        return;
    try {
        T_USER->SetCDUSU(codigo());
        T_USER->SetDEUSU(DEUSU->text().trimmed().toUpper());
        T_USER->SetADM(ADM->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        T_USER->SetATIVO(ATIVO->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        const auto desc = Currency::parse(QString(DESCMAX->text()).remove(u'.').trimmed().isEmpty()
                                              ? QStringLiteral("0")
                                              : QString(DESCMAX->text()).remove(u'.'));
        if (!desc)
            throw Error(QStringLiteral("'%1' não é um número válido.").arg(DESCMAX->text()));
        T_USER->SetDESCMAX(*desc);
        T_USER->SetEMPCX(shell::ContasDeUsuario::EmpresaDoCaixa(cbempcad->currentText()));
        // Passwords keep their letter case everywhere, so what is set here is
        // what the login checks.
        m_contas->Salvar(*T_USER, SENHA->text(), m_novo);
        carregarUsuarios();
        usuExit();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void TF_cadusu::bExcluirClick()
{
    if (codigo().isEmpty() || MensagemSimNao(QStringLiteral("Deseja excluir este usuário?")) != 1)
        return;
    try {
        m_contas->Excluir(codigo());
        usu->setCurrentText(QString());
        carregarUsuarios();
        usuExit();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void TF_cadusu::SpeedButton3Click()
{
    Tf_CopyUsuarios dialogo(*m_contas, m_session, this);
    dialogo.exec();
    carregarUsuarios();
    usuExit();
}

} // namespace vx::app
