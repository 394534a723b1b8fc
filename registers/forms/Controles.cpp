#include "registers/forms/Controles.h"

#include "core/db/Session.h"
#include "core/dm/Enderecos.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/TDMRotinas.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/DocumentValidator.h"
#include "core/util/Error.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"
#include "registers/customers/EnderecoDoCliente.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::registers {

void AbrirInformacoesDoCliente(shell::IContextoDoMenu &contexto, int cdcli, int cdemp, QWidget *dono)
{
    std::unique_ptr<QWidget> info(contexto.Telas().criar(QStringLiteral("TF_Info_cli"), contexto, dono));
    if (!info) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(QStringLiteral("Informações Gerais")));
        return;
    }
    info->setProperty("cdcli", cdcli);
    info->setProperty("cdemp", cdemp);
    info->setProperty("importar", false);
    if (auto *d = qobject_cast<QDialog *>(info.get()))
        d->exec();
}

QString ConsultarCodigoNaTabela(shell::IContextoDoMenu &contexto, const QString &tabela, const QStringList &campos,
                                const QStringList &titulos, const QString &retorno,
                                const QList<shell::FiltroDaConsulta> &filtros, const QStringList &formatos)
{
    shell::PedidoDeConsulta p;
    p.formatos = formatos;
    p.campos = campos;
    p.titulos = titulos;
    p.tabela = tabela;
    p.campoRetorno = retorno;
    p.filtros = filtros;
    try {
        return contexto.Dialogos().Consultar(p).valor.trimmed();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return {};
    }
}

QString ConsultarClienteNaTabela(shell::IContextoDoMenu &contexto)
{
    return ConsultarCodigoNaTabela(
        contexto, u"t_cli"_s,
        {u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s,
         u"cdcli"_s, u"cdemp"_s},
        {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s,
         u"Código"_s, u"Emp"_s},
        u"cdcli"_s);
}

void BarraDoCadastro(QWidget *dono, QBoxLayout *raiz, const NomesDaBarra &nomes, QPushButton *&novo,
                     QPushButton *&salvar, QPushButton *&excluir, QPushButton *&fechar)
{
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    novo = BotaoDaBarra(dono, botoes, nomes.novo, u"&Novo"_s);
    salvar = BotaoDaBarra(dono, botoes, nomes.salvar, u"&Salvar"_s);
    excluir = BotaoDaBarra(dono, botoes, nomes.excluir, u"&Excluir"_s);
    fechar = BotaoDaBarra(dono, botoes, nomes.fechar, u"&Fechar"_s);
}

QTableWidget *GradeDeLinhas(QWidget *dono, const char *nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), dono);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

QTableWidget *GradeDoCadastro(QWidget *dono, const char *nome, const QStringList &titulos)
{
    QTableWidget *g = GradeDeLinhas(dono, nome, titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QPushButton *BotaoDaBarra(QWidget *dono, QBoxLayout *barra, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    barra->addWidget(b);
    return b;
}

QWidget *PaginaDeImagens(QWidget *dono, QLabel *(&imagens)[4])
{
    auto *pagina = new QWidget(dono);
    auto *grade = new QGridLayout(pagina);
    for (int i = 0; i < 4; ++i) {
        imagens[i] = new QLabel(pagina);
        imagens[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        imagens[i]->setMinimumSize(160, 120);
        imagens[i]->setScaledContents(true);
        grade->addWidget(imagens[i], i / 2, i % 2);
    }
    return pagina;
}

void PreencherEmpresas(QComboBox *caixa, Session &session)
{
    for (const int cdemp : ConsultasDoCadastroDeClientes(session).CodigosDasEmpresas())
        caixa->addItem(QString::number(cdemp), cdemp);
    caixa->setCurrentIndex(caixa->count() > 0 ? 0 : -1);
}

void EmMaiusculas(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
        if (t != t.toUpper()) {
            const int cursor = edit->cursorPosition();
            edit->setText(t.toUpper());
            // setText clears the mark of a typed change; the change was typed.
            edit->setModified(true);
            edit->setCursorPosition(cursor);
        }
    });
}

std::optional<TEnderecoDoCep> BuscarEnderecoDoCep(TDM &dm, const QLineEdit *cep)
{
    QString digitos;
    for (QChar ch : cep->text())
        if (ch.isDigit())
            digitos += ch;
    dm.BuscaCep(digitos);
    const TEnderecoDoCep &e = dm.UltimoCep();
    if (e.cidade.trimmed().isEmpty())
        return std::nullopt;
    return e;
}

void MostrarEnderecoDoCep(const TEnderecoDoCep &e, const CaixasDoEndereco &c)
{
    auto escolher = [](QComboBox *cb, const QString &valor) {
        if (!cb)
            return;
        if (cb->findText(valor) < 0)
            cb->addItem(valor);
        cb->setCurrentIndex(cb->findText(valor));
    };
    escolher(c.pais, QStringLiteral("BRA"));
    escolher(c.estado, e.uf.trimmed().toUpper());
    escolher(c.cidade, e.cidade.trimmed().toUpper());
    escolher(c.bairro, e.bairro.trimmed().toUpper());
    if (c.complemento)
        c.complemento->setText(e.complemento.trimmed().toUpper());
    if (c.logradouro) {
        c.logradouro->setText(e.logradouro.trimmed().toUpper());
        c.logradouro->setFocus();
    }
}

namespace {

class DestaqueDoFoco final : public QObject
{
public:
    explicit DestaqueDoFoco(QLineEdit *caixa) : QObject(caixa), m_caixa(caixa) { pintar(false); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)
            pintar(evento->type() == QEvent::FocusIn);
        return QObject::eventFilter(objeto, evento);
    }

private:
    void pintar(bool comFoco)
    {
        QPalette p = m_caixa->palette();
        p.setColor(QPalette::Base, comFoco ? p.color(QPalette::Button) : QColor(Qt::white));
        m_caixa->setPalette(p);
    }
    QLineEdit *m_caixa;
};

class SaidaParaOutroControle final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::FocusOut)
            return QObject::eventFilter(objeto, evento);
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        return motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason;
    }
};

} // namespace

void DestacarCampoEmFoco(QLineEdit *caixa)
{
    caixa->installEventFilter(new DestaqueDoFoco(caixa));
}

void SairSoParaOutroControle(QLineEdit *caixa)
{
    caixa->installEventFilter(new SaidaParaOutroControle(caixa));
}

QLineEdit *CaixaDoCadastro(QWidget *dono, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

Currency ValorDaCaixa(const QLineEdit *caixa, const QString &nome)
{
    const QString t = caixa->text().trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<Currency> v = Currency::parse(t);
    if (!v)
        throw Error(QStringLiteral("\"%1\" não é um valor válido em \"%2\".").arg(t, nome));
    return *v;
}

void DesligarDoFormulario(QObject *formulario)
{
    for (QObject *filho : formulario->findChildren<QObject *>())
        filho->disconnect(formulario);
}

void EmMinusculas(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
        if (t != t.toLower()) {
            const int cursor = edit->cursorPosition();
            edit->setText(t.toLower());
            edit->setCursorPosition(cursor);
        }
    });
}

void TeclasDoCadastro::Avancar(QWidget *controle)
{
    ui::TeclasDaTela::de(m_formulario).enterAvanca({controle});
}

void TeclasDoCadastro::SomenteNumeros(QWidget *controle, const QString &extras)
{
    ui::TeclasDaTela::de(m_formulario).somenteDigitos(controle, QStringLiteral("\rInforme somente números!"), extras);
    Avancar(controle);
}

void TeclasDoCadastro::AoF2(QWidget *controle, std::function<void()> consulta)
{
    SoF2(controle, std::move(consulta));
    Avancar(controle);
}

void TeclasDoCadastro::SoF2(QWidget *controle, std::function<void()> consulta)
{
    if (!m_consultas.contains(controle))
        controle->installEventFilter(this);
    m_consultas.insert(controle, std::move(consulta));
}

void TeclasDoCadastro::AoEnter(QWidget *controle, std::function<void()> acao)
{
    Avancar(controle);
    ui::TeclasDaTela::de(m_formulario).enterFaz(controle, [acao = std::move(acao)] {
        acao();
        return false;
    });
}

bool TeclasDoCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        if (const auto consulta = m_consultas.constFind(objeto); consulta != m_consultas.constEnd()) {
            (*consulta)();
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void CaixaDeValorSilenciosa(QWidget *formulario, QLineEdit *caixa)
{
    ui::TeclasDaTela::de(formulario).decimal(caixa);
    caixa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), caixa));
}

bool BuscarPessoaPeloCnpj(shell::TDMRotinas &rotinas, const QString &cnpj)
{
    if (const QString erro = Validador::ValidarCNPJ(cnpj); !erro.isEmpty()) {
        MensagemOK(erro);
        return false;
    }
    rotinas.Pessoa.Clear();
    try {
        rotinas.BuscaCNPJ(cnpj);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    if (!PessoaEncontrada(rotinas.Pessoa)) {
        MensagemOK(QStringLiteral("Nenhum dado encontrado para o CNPJ informado."));
        return false;
    }
    return true;
}

std::optional<TVendrixDbConnectionInfo> ParametrosDaConexao(shell::IContextoDoMenu &contexto)
{
    try {
        return contexto.DM().Conexao().info();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return std::nullopt;
    }
}

QWidget *LimiteDasCelulas::createEditor(QWidget *pai, const QStyleOptionViewItem &opcao,
                                       const QModelIndex &indice) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
    auto *caixa = qobject_cast<QLineEdit *>(editor);
    if (caixa && m_larguras.contains(indice.column()))
        caixa->setMaxLength(m_larguras.value(indice.column()));
    return editor;
}

} // namespace vx::registers
