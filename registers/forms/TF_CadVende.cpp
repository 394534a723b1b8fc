/*
 * Edits one salesperson at a time and, after a save, registers that person's remote access on a
 * platform in the background. A code typed or chosen through F2 loads the record into m_vendedor,
 * mostrar copies it to the controls, and SalvarClick gathers them into a copy and stores it. Only
 * when the database has accepted the record does registrarAcesso start its task on another thread;
 * its outcome comes back to the dialog as a message on failure and the AcessoRegistrado signal. A
 * failed registration does not undo the save.
 */
#include "registers/forms/TF_CadVende.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TImageView.h"
#include "core/util/Error.h"
#include "core/ui/TeclasDaTela.h"
#include "registers/forms/Controles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// The position in this table is also the id of the radio button, so it must keep the order of
// titulos in the constructor: index 1 is "I" and stands for "Pelo Item". The loops that walk it
// count to 4 and have to follow a change in its length.
const char *const TiposDeComissao[] = {"V", "I", "G", "L"};

} // namespace

TF_CadVende::TF_CadVende(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_CadVende"_s);
    setWindowTitle(u"Cadastro de Vendedores"_s);
    m_teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);

    edCodigo = CaixaDoCadastro(this, "edCodigo", 9);
    btCodigo = new QPushButton(u"F2"_s, this);
    btCodigo->setObjectName(u"btCodigo"_s);
    // A QPushButton in a QDialog is auto-default unless told otherwise, and Enter in a text box
    // could then open the lookup.
    btCodigo->setAutoDefault(false);
    auto *linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(edCodigo);
    linhaCodigo->addWidget(btCodigo);
    campos->addRow(u"Código"_s, linhaCodigo);
    edNome = CaixaDoCadastro(this, "edNome", 30);
    EmMaiusculas(edNome);
    campos->addRow(u"Nome"_s, edNome);
    edSenha = CaixaDoCadastro(this, "edSenha", 10);
    edSenha->setEchoMode(QLineEdit::Password);
    EmMaiusculas(edSenha);
    campos->addRow(u"Senha"_s, edSenha);
    edMeta = CaixaDoCadastro(this, "edMeta", 20);
    campos->addRow(u"Meta Mensal"_s, edMeta);
    edSetor = CaixaDoCadastro(this, "edSetor", 20);
    EmMaiusculas(edSetor);
    campos->addRow(u"Departamento"_s, edSetor);
    edDDD = CaixaDoCadastro(this, "edDDD", 2);
    edRamal = CaixaDoCadastro(this, "edRamal", 10);
    auto *fone = new QHBoxLayout;
    fone->addWidget(edDDD);
    fone->addWidget(edRamal, 1);
    campos->addRow(u"DDD / Fone/Celular"_s, fone);
    edEmail = CaixaDoCadastro(this, "edEmail", 50);
    EmMinusculas(edEmail);
    campos->addRow(u"E-mail"_s, edEmail);

    auto *comissao = new QGroupBox(u"Comissão (%)"_s, this);
    auto *c = new QFormLayout(comissao);
    edIntegral = CaixaDoCadastro(comissao, "edIntegral", 20);
    edRecebimento = CaixaDoCadastro(comissao, "edRecebimento", 3);
    edNaVenda = CaixaDoCadastro(comissao, "edNaVenda", 0);
    // This figure is derived by recalcular and is not read when saving, so the box takes neither
    // typing nor the focus.
    edNaVenda->setReadOnly(true);
    edNaVenda->setFocusPolicy(Qt::NoFocus);
    c->addRow(u"Integral"_s, edIntegral);
    c->addRow(u"Recebimento"_s, edRecebimento);
    c->addRow(u"Na venda"_s, edNaVenda);
    raiz->addWidget(comissao);

    auto *tipo = new QGroupBox(u"Tipo de Comissão"_s, this);
    auto *g = new QGridLayout(tipo);
    rgTipoComissao = new QButtonGroup(this);
    const QString titulos[] = {u"Pelo Vendedor"_s, u"Pelo Item"_s, u"Opção 1 Grupo"_s, u"Opção 2 Grupo"_s};
    for (int i = 0; i < 4; ++i) {
        auto *r = new QRadioButton(titulos[i], tipo);
        r->setObjectName(u"rbComissao"_s + QString::fromLatin1(TiposDeComissao[i]));
        // The id given here is what checkedId returns in SalvarClick, where it indexes
        // TiposDeComissao. The group is exclusive by default, so checking one type unchecks the
        // other.
        rgTipoComissao->addButton(r, i);
        // Two buttons to a row: id 2 lands in row 1, column 0.
        g->addWidget(r, i / 2, i % 2);
    }
    raiz->addWidget(tipo);

    chkAtivo = new QCheckBox(u"Vendedor Ativo"_s, this);
    chkAtivo->setObjectName(u"chkAtivo"_s);
    chkNaoSoma = new QCheckBox(u"Não atribuí-lo ao faturamento"_s, this);
    chkNaoSoma->setObjectName(u"chkNaoSoma"_s);
    chkExterno = new QCheckBox(u"Vendedor Externo"_s, this);
    chkExterno->setObjectName(u"chkExterno"_s);
    for (QCheckBox *k : {chkAtivo, chkNaoSoma, chkExterno}) {
        raiz->addWidget(k);
        m_teclas->Avancar(k);
    }

    auto *remoto = new QGroupBox(u"Acesso Remoto (Vendas Externa)"_s, this);
    auto *r = new QFormLayout(remoto);
    edUserVpn = CaixaDoCadastro(remoto, "edUserVpn", 60);
    EmMinusculas(edUserVpn);
    edSenhaVpn = CaixaDoCadastro(remoto, "edSenhaVpn", 10);
    edSenhaVpn->setEchoMode(QLineEdit::Password);
    EmMaiusculas(edSenhaVpn);
    r->addRow(u"Usuário VPN: "_s, edUserVpn);
    r->addRow(u"Senha VPN: "_s, edSenhaVpn);
    raiz->addWidget(remoto);

    auto *imagem = new QHBoxLayout;
    edImgPerf = CaixaDoCadastro(this, "edImgPerf", 60);
    btProcurar = new QPushButton(u"Procurar imagem"_s, this);
    btVisualizar = new QPushButton(u"Visualizar imagem"_s, this);
    btProcurar->setObjectName(u"btProcurar"_s);
    btVisualizar->setObjectName(u"btVisualizar"_s);
    for (QPushButton *b : {btProcurar, btVisualizar})
        b->setAutoDefault(false);
    imagem->addWidget(edImgPerf, 1);
    imagem->addWidget(btProcurar);
    imagem->addWidget(btVisualizar);
    auto *formImagem = new QFormLayout;
    formImagem->addRow(u"Imagem de Perfil:"_s, imagem);
    raiz->addLayout(formImagem);

    edEmpresa = CaixaDoCadastro(this, "edEmpresa", 6);
    btEmpresa = new QPushButton(u"F2"_s, this);
    btEmpresa->setObjectName(u"btEmpresa"_s);
    btEmpresa->setAutoDefault(false);
    auto *empresa = new QHBoxLayout;
    empresa->addWidget(edEmpresa);
    empresa->addWidget(btEmpresa);
    auto *formEmpresa = new QFormLayout;
    formEmpresa->addRow(u"Empresa"_s, empresa);
    raiz->addLayout(formEmpresa);

    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btNovo = BotaoDaBarra(this, botoes, "btNovo", u"Novo"_s);
    btSalvar = BotaoDaBarra(this, botoes, "btSalvar", u"Salvar"_s);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", u"Fechar"_s);

    // Every box of the row offers the salesperson lookup on F2, except the
    // picture path; the numeric ones accept digits alone.
    const auto consulta = [this] { consultarVendedor(); };
    for (QLineEdit *e : {edNome, edSenha, edMeta, edSetor, edEmail, edIntegral, edUserVpn, edSenhaVpn})
        m_teclas->AoF2(e, consulta);
    for (QLineEdit *e : {edCodigo, edRamal, edDDD, edRecebimento}) {
        m_teclas->SomenteNumeros(e);
        m_teclas->AoF2(e, consulta);
    }
    m_teclas->SomenteNumeros(edEmpresa);
    // F2 in this box looks up a company and not a salesperson, because the box holds a company
    // code.
    m_teclas->AoF2(edEmpresa, [this] { consultarEmpresa(); });
    m_teclas->Avancar(edImgPerf);
    // Enter goes past the "F2" buttons, which F2 stands for.
    ui::TeclasDaTela::de(this).enterPassa({btCodigo, btEmpresa});

    connect(edCodigo, &QLineEdit::editingFinished, this, &TF_CadVende::CodigoExit);
    // textChanged, unlike textEdited, also comes when mostrar sets the text, so the derived
    // percentage follows a loaded record as well as typing.
    connect(edRecebimento, &QLineEdit::textChanged, this, &TF_CadVende::recalcular);
    connect(btCodigo, &QPushButton::clicked, this, consulta);
    connect(btEmpresa, &QPushButton::clicked, this, &TF_CadVende::consultarEmpresa);
    connect(btNovo, &QPushButton::clicked, this, &TF_CadVende::Novo);
    connect(btSalvar, &QPushButton::clicked, this, &TF_CadVende::SalvarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btProcurar, &QPushButton::clicked, this, [this] {
        const QString arquivo = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                             u"JPEG Image File (*.jpg);;Bitmaps (*.bmp)"_s);
        // Cancelling the file dialog gives an empty name, and the path already in the box stays.
        if (!arquivo.isEmpty())
            edImgPerf->setText(arquivo);
    });
    connect(btVisualizar, &QPushButton::clicked, this, [this] {
        if (edImgPerf->text().trimmed().isEmpty())
            return;
        // An Error from the viewer is caught here because an exception must not leave a slot and
        // pass through Qt's event loop.
        try {
            TImageView(this).execute(edImgPerf->text().trimmed());
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });

    // The registration object is made on demand, not when the dialog opens, so it gets the
    // platform settings and the session's CNPJEMP as they stand at the time of the save.
    m_fabrica = [this]() -> std::unique_ptr<IRegistroDeAcessos> {
        return std::make_unique<RegistroDeAcessosDaPlataforma>(TPlataformaConfig::carregar(),
                                                               m_contexto.DM().bancouser(),
                                                               m_contexto.DM().Sessao().CNPJEMP);
    };
}

TF_CadVende::~TF_CadVende()
{
    // This runs before the QDialog base destroys the child widgets, so the controls and the fields
    // of this object are still alive for the call.
    DesligarDoFormulario(this);
}

void TF_CadVende::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    // The form is reset on the first accepted opening only; showing the same dialog again keeps
    // its contents.
    if (!m_mostrado) {
        m_mostrado = true;
        Novo();
    }
}

void TF_CadVende::Novo()
{
    // A new record keeps the company box as it was: a new salesperson saved
    // without touching it gets the company of the one shown before.
    m_vendedor = Vendedor();
    mostrar();
    edCodigo->setFocus();
}

void TF_CadVende::mostrar()
{
    const Vendedor &v = m_vendedor;
    edCodigo->setText(v.cdven > 0 ? QString::number(v.cdven) : QString());
    edNome->setText(v.deven);
    edSenha->clear();
    // The password itself is not brought to the screen. The box stays empty, and the placeholder
    // tells from temSenha whether one is stored; the VPN password below works the same way.
    edSenha->setPlaceholderText(v.temSenha ? u"(senha gravada)"_s : QString());
    edMeta->setText(v.metamens.isZero() ? QString() : v.metamens.toString(2));
    edSetor->setText(v.setorven);
    edRamal->setText(v.ramal);
    edDDD->setText(v.dddven);
    edEmail->setText(v.email);
    edIntegral->setText(v.pcomven.isZero() ? QString() : v.pcomven.toString(2));
    // Shown as a whole number because the box takes digits alone and recalcular reads it with
    // toInt, which would fail on decimals. A rate of 12.50 is cut to 12, not rounded to 13.
    edRecebimento->setText(v.percrec.isZero() ? QString() : QString::number(v.percrec.truncated(0).raw() / Currency::Scale));
    edUserVpn->setText(v.uservpn);
    edSenhaVpn->clear();
    edSenhaVpn->setPlaceholderText(v.temSenhaVpn ? u"(senha gravada)"_s : QString());
    edImgPerf->setText(v.imgperf);
    // Only "S" ticks the box; another value, blank included, shows as inactive.
    chkAtivo->setChecked(v.ativosn == u"S");
    chkNaoSoma->setChecked(v.naosomafat == u"S");
    chkExterno->setChecked(v.tipoven == u"E");
    // Turns the stored letter back into a button id: "G" is found at index 2, so button 2 is
    // checked.
    for (int i = 0; i < 4; ++i)
        if (v.tpcomven == QLatin1String(TiposDeComissao[i]))
            rgTipoComissao->button(i)->setChecked(true);
    // A record without a company leaves the box alone, which is how the company survives Novo.
    if (v.cdemp > 0)
        edEmpresa->setText(QString::number(v.cdemp));
    // Called outright because setText emits textChanged only when the text differs. On the first
    // opening edRecebimento is empty before and after, and edNaVenda would otherwise stay blank.
    recalcular();
}

void TF_CadVende::recalcular()
{
    bool ok = false;
    const int rec = edRecebimento->text().trimmed().toInt(&ok);
    // The share paid at the sale is what is left of 100 after the share paid on receipt: 30 gives
    // 70, and an empty or unreadable box counts as 0 and gives 100.
    edNaVenda->setText((Currency::fromInt(100) - Currency::fromInt(ok ? rec : 0)).toString(2));
}

void TF_CadVende::CodigoExit()
{
    bool ok = false;
    const int codigo = edCodigo->text().trimmed().toInt(&ok);
    // Empty text and "0" both end here. The code is dropped from the record and the box, while the
    // other boxes keep their text.
    if (!ok || codigo <= 0) {
        if (m_vendedor.cdven != 0 || !edCodigo->text().isEmpty()) {
            m_vendedor.cdven = 0;
            edCodigo->clear();
        }
        return;
    }
    // editingFinished comes each time the box is left, so an unchanged code must not reload, or
    // unsaved changes in the other boxes would be lost.
    if (codigo == m_vendedor.cdven)
        return;
    try {
        const std::optional<Vendedor> v =
            CadastroDeVendedores(m_contexto.DM().Conexao()).Carregar(codigo, m_contexto.EmpresaAtual().CDEMP());
        // A code that does not exist gives an empty new row.
        m_vendedor = v ? *v : Vendedor();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrar();
}

void TF_CadVende::SalvarClick()
{
    // Works on a copy, so an Error while reading a box or storing the row leaves m_vendedor and
    // the typed text as they were.
    Vendedor v = m_vendedor;
    try {
        v.deven = edNome->text();
        v.senha = edSenha->text();
        v.metamens = ValorDaCaixa(edMeta, u"Meta Mensal"_s);
        v.setorven = edSetor->text();
        v.ramal = edRamal->text();
        v.dddven = edDDD->text();
        v.email = edEmail->text();
        v.pcomven = ValorDaCaixa(edIntegral, u"Integral"_s);
        v.percrec = ValorDaCaixa(edRecebimento, u"Recebimento"_s);
        v.uservpn = edUserVpn->text();
        v.senhaVpn = edSenhaVpn->text();
        v.imgperf = edImgPerf->text();
        v.ativosn = chkAtivo->isChecked() ? u"S"_s : u"N"_s;
        v.naosomafat = chkNaoSoma->isChecked() ? u"S"_s : u"N"_s;
        v.tipoven = chkExterno->isChecked() ? u"E"_s : u"I"_s;
        // checkedId is -1 while no button is checked, and that must not index the table; the type
        // is then saved as empty text.
        const int tipo = rgTipoComissao->checkedId();
        v.tpcomven = tipo >= 0 ? QString::fromLatin1(TiposDeComissao[tipo]) : QString();
        CadastroDeVendedores(m_contexto.DM().Conexao())
            .Salvar(v, edEmpresa->text(), m_contexto.Sessao().matriz, m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    m_vendedor = v;
    MensagemOK(u"Registro salvo com sucesso!"_s);
    // Comes after Salvar has succeeded and before Novo clears the form. The registration data is
    // taken from v, so the reset does not reach it.
    registrarAcesso(v.Registro());
    Novo();
}

// The settings are read and the registration object is made here, on the dialog's thread; the
// worker gets only finished values. If making the object fails, the message is shown and the
// method returns without counting a task or emitting AcessoRegistrado.
void TF_CadVende::registrarAcesso(const TRegistroVendedor &v)
{
    const QString servidor = m_contexto.ConfigAtual().SERVREST();
    const QString porta = m_contexto.ConfigAtual().PORTAREST();
    // Shared ownership lets the task below hold a copy of the pointer, which keeps the object
    // alive until the worker is done with it.
    std::shared_ptr<IRegistroDeAcessos> registro;
    try {
        registro = m_fabrica();
    } catch (const Error &e) {
        MensagemOK(u"O acesso remoto do vendedor não foi registrado na plataforma: "_s + e.message());
        return;
    }
    // Counts the registrations still running. It goes up here and down in the finished handler,
    // both on the dialog's thread, so it needs no lock.
    ++m_registrando;
    auto *vigia = new QFutureWatcher<QString>(this);
    // Connected before setFuture so that a task that ends at once cannot finish unnoticed. The
    // watcher is a child of the dialog and the handler has the dialog as its context, so neither
    // outlives it.
    connect(vigia, &QFutureWatcher<QString>::finished, this, [this, vigia] {
        const QString falha = vigia->result();
        // The watcher is still emitting its own signal here, so it is deleted later from the event
        // loop and not on the spot.
        vigia->deleteLater();
        --m_registrando;
        if (!falha.isEmpty())
            MensagemOK(u"O acesso remoto do vendedor não foi registrado na plataforma: "_s + falha);
        emit AcessoRegistrado();
    });
    // The lambda captures copies and not this, so the task can go on if the dialog is destroyed
    // meanwhile. It touches no widget, as it runs on a pool thread.
    vigia->setFuture(QtConcurrent::run([registro, servidor, porta, v]() -> QString {
        try {
            RegistrarAcessoDoVendedor(*registro, servidor, porta, v);
            return {};
        } catch (const Error &e) {
            // Empty text means success to the handler, so an Error without a message needs a text
            // of its own or the failure would go unreported.
            return e.message().isEmpty() ? u"falha desconhecida."_s : e.message();
        }
    }));
}

void TF_CadVende::consultarVendedor()
{
    const QString codigo = ConsultarCodigoNaTabela(m_contexto, u"t_vende"_s, {u"deven"_s, u"cdven"_s},
                                                   {u"Nome"_s, u"Código"_s}, u"cdven"_s);
    if (codigo.isEmpty())
        return;
    edCodigo->setText(codigo);
    edCodigo->setFocus();
    // setText does not emit editingFinished, so the chosen code is loaded by this call.
    CodigoExit();
}

void TF_CadVende::consultarEmpresa()
{
    const QString codigo = ConsultarCodigoNaTabela(m_contexto, u"t_emp"_s, {u"apelido"_s, u"fantemp"_s, u"cdemp"_s},
                                                   {u"Loja"_s, u"Empresa"_s, u"Código"_s}, u"cdemp"_s);
    if (codigo.isEmpty())
        return;
    // No load follows: the company code is read from the box when the record is saved.
    edEmpresa->setText(codigo);
    edEmpresa->setFocus();
}

} // namespace vx::registers
