/*
 * Turns the typed fields and the chosen database into a list of captioned steps, runs such a list,
 * and words the progress and closing texts. The first step fills the prepared data, and the
 * database, structure, connection and register steps refuse to run without it. Steps report
 * failure by throwing, which the runner turns into a result with the step's number and message.
 * Facts that do not stop a run collect as warnings and notes, which the closing message joins.
 */
#include "installer/setup/Instalacao.h"

#include "installer/setup/EntradaDoAtalho.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Files.h"
#include "core/util/Setting.h"
#include "core/util/VendrixHome.h"
#include "fiscal/dfe/crypto/CadeiaICPBrasil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vx::installer {

// The clock is held by reference and must outlive this object; the fields and the database choice
// are its own.
Instalacao::Instalacao(CamposDaInstalacao campos, BancoEscolhido banco, const Clock &clock)
    : m_campos(std::move(campos)), m_banco(std::move(banco)), m_clock(clock)
{
}

// The steps capture this object by pointer, so it must stay alive and in place for as long as the
// list may run. The order matters: each step relies on what the ones before it left, from the
// prepared data to the tables the registers go into.
QList<Instalacao::Etapa> Instalacao::etapas(bool comAtalho)
{
    const bool pg = m_banco.tipo == TipoDeBanco::PostgreSQL;
    QList<Etapa> r{
        {QStringLiteral("Preparando dados da empresa e do usuário."), [this] { PrepararDadosInstalacao(); }},
        {pg ? QStringLiteral("Criando o usuário de acesso e o banco no PostgreSQL.")
            : QStringLiteral("Preparando o banco de dados neste computador."),
         [this] { PrepararBanco(); }},
        {QStringLiteral("Criando a estrutura do banco de dados."), [this] { AplicarEstrutura(); }},
        {QStringLiteral("Criando o arquivo de conexão local."), [this] { CriarArquivoDeConexao(); }},
        {QStringLiteral("Gravando a empresa, o vendedor e o administrador."), [this] { GravarCadastros(); }},
    };
    // With the launcher the list has six steps, without it five. The launcher step adds its
    // outcome as a note, whether or not a launcher was made.
    if (comAtalho)
        r << Etapa{QStringLiteral("Criando o atalho do Vendrix."), [this] { m_notas << CriarAtalho(); }};
    return r;
}

void Instalacao::PrepararDadosInstalacao()
{
    // Dropped first, so that a check that throws on a second run cannot leave the data of the
    // first one for later steps to use.
    m_dados.reset();
    // Qualified because the plain name would find this member, which takes no fields, and not the
    // function that checks them.
    m_dados = installer::PrepararDadosInstalacao(m_campos);
    // A file that cannot serve is refused before anything is written, as the
    // company register refuses it.
    const QString raizes = m_campos.raizesIcpBrasil.trimmed();
    if (!raizes.isEmpty()) {
        const QString problema = dfe::CadeiaICPBrasil::problemaDoArquivo(raizes);
        if (!problema.isEmpty()) {
            // The data were already filled above; emptying them again keeps the later steps locked
            // after this refusal.
            m_dados.reset();
            throw Error(QStringLiteral("Autoridades ICP-Brasil: ") + problema);
        }
    }
}

void Instalacao::GarantirDadosPreparados() const
{
    // GravarCadastros dereferences the prepared data right after this guard, so it must come first
    // there.
    if (!m_dados)
        throw Error(QStringLiteral("Os dados da instalação ainda não foram preparados."));
}

// The structure and register steps both connect through here, so they reach the same database. On
// PostgreSQL they enter as the program's role, not as the administrator.
TVendrixDbConnectionInfo Instalacao::conexaoDoBanco() const
{
    if (m_banco.tipo == TipoDeBanco::PostgreSQL)
        return ConexaoDoPapel(m_banco.postgres);
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = QStringLiteral("SQLite");
    info.Database = VendrixHome::file(QStringLiteral("vendrix.db"));
    return info;
}

void Instalacao::PrepararBanco()
{
    GarantirDadosPreparados();
    if (m_banco.tipo == TipoDeBanco::PostgreSQL) {
        const PreparoDoPapel preparo = PrepararPapelEBanco(m_banco.postgres, m_banco.tentativas);
        if (preparo.senhaTrocada)
            m_notas << QStringLiteral("O usuário %1 já existia no servidor PostgreSQL: a senha dele passou a ser a "
                                      "informada. Outras estações que usam este servidor precisam da nova senha.")
                           .arg(m_banco.postgres.papel.trimmed());
        if (!preparo.direitosRetirados.isEmpty())
            m_notas << QStringLiteral("O usuário %1 tinha direitos sobre todo o servidor PostgreSQL que o Vendrix não "
                                      "usa (%2); eles foram retirados.")
                           .arg(m_banco.postgres.papel.trimmed(), preparo.direitosRetirados.join(QStringLiteral(", ")));
        for (const QString &papel : preparo.papeisComunsRetirados)
            m_notas << QStringLiteral("O usuário %1 era membro de %2, com acesso aos dados dele, que o Vendrix não usa; "
                                      "essa participação foi retirada.")
                           .arg(m_banco.postgres.papel.trimmed(), papel);
    } else
        GarantirBancoEmbutido();
}

void Instalacao::AplicarEstrutura()
{
    GarantirDadosPreparados();
    Session session;
    // The default of 30 tries, 2000 ms apart, gives a starting server about a minute.
    ConectarComTentativas(session, conexaoDoBanco(), m_banco.tentativas);
    // A database left by an earlier installation is brought forward, never
    // recreated.
    AtualizarEstruturaDoBanco(session);
    session.close();
}

void Instalacao::CriarArquivoDeConexao()
{
    GarantirDadosPreparados();
    // Existence is tested first because QFile::remove also returns false for a file that is not
    // there; only a file that is present and cannot be removed stops the step.
    if (m_banco.tipo == TipoDeBanco::SQLite) {
        // The embedded database needs no file; one left by an earlier
        // installation would send the program to that other database.
        for (const QString &f : {ArquivoIniDeConexao(), ArquivoZipDeConexao(),
                                 VendrixHome::file(QStringLiteral("conexao_local.ini")),
                                 VendrixHome::file(QStringLiteral("conexao_local.zip"))})
            if (QFileInfo::exists(f) && !QFile::remove(f))
                throw Error(QStringLiteral("Não foi possível remover o arquivo de conexão anterior: ") + f);
        // Reached only when none of the four files remains, since a failed removal throws before
        // it.
        GravarSenhaDoLoginDaAplicacao({});
        EsquecerConfiguracaoDeConexao();
        GravarRaizesIcpBrasil();
        return;
    }
    const ServidorPostgres &s = m_banco.postgres;
    // Holds no password: that one is saved separately and untrimmed, while the names here lose the
    // spaces around them.
    ConfiguracaoDeConexao c;
    c.Servidor = s.servidor.trimmed();
    c.Banco = s.banco.trimmed();
    c.Porta = s.porta.trimmed();
    c.Driver = QStringLiteral("PostgreSQL");
    c.Usuario = s.papel.trimmed();
    // The password first: a file that names the server without the key to
    // it would leave a program that cannot connect.
    GravarSenhaDoLoginDaAplicacao(s.senhaDoPapel);
    GravarConfiguracaoDeConexao(c);
    GravarRaizesIcpBrasil();
}

void Instalacao::GravarRaizesIcpBrasil()
{
    const Setting &raizes = dfe::SettingRaizesICPBrasil();
    const QString arquivo = m_campos.raizesIcpBrasil.trimmed();
    // In the order of the steps, this same trimmed path has already passed the check of the first
    // one.
    if (!arquivo.isEmpty()) {
        raizes.save(arquivo);
        return;
    }
    // A terminal set up before keeps its file; the environment's wins anyway.
    if (!raizes.text().trimmed().isEmpty())
        return;
    m_notas << QStringLiteral("Nenhum arquivo das autoridades da ICP-Brasil foi informado: sem ele o Vendrix não "
                              "importa XML de fornecedores, cuja assinatura não pode ser conferida. ")
                   + dfe::CadeiaICPBrasil::OndeConfigurar;
}

void Instalacao::GravarCadastros()
{
    GarantirDadosPreparados();
    Session session;
    ConectarComTentativas(session, conexaoDoBanco(), m_banco.tentativas);
    // False is not a failure: the step ends normally, but as a warning and not a note, so the
    // closing message drops its congratulations.
    if (!shell::InstalacaoInicial::Instalar(session, *m_dados, m_clock))
        m_avisos << QStringLiteral("O banco de dados já tinha usuários cadastrados: a empresa, o vendedor e o "
                                   "administrador informados não foram gravados. Entre no Vendrix com um usuário "
                                   "já cadastrado.");
    session.close();
}

namespace {

// Writes the launcher into `pasta`; desktops start one only when it is
// executable by its owner.
void gravarAtalho(const QString &pasta)
{
    const QString destino = QDir(pasta).filePath(QStringLiteral("vendrix.desktop"));
    GravaArquivoSeguro(destino, EntradaDoAtalho().toUtf8());
    // Sets the whole permission set, not just the executable bit: the result is 0744, whatever the
    // file had before.
    if (!QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadGroup | QFileDevice::ReadOther))
        throw Error(QStringLiteral("Não foi possível tornar executável o atalho %1.").arg(destino));
}

} // namespace

QString Instalacao::CriarAtalho()
{
    // The launcher starts "vendrix" by the user's PATH: without the program
    // there it would start nothing.
    if (QStandardPaths::findExecutable(QStringLiteral("vendrix")).isEmpty())
        return QStringLiteral("O atalho do Vendrix não foi criado: o programa principal (vendrix) não foi encontrado "
                              "no PATH deste usuário. Instale o pacote do Vendrix e execute o instalador de novo.");
    const QString menu = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    try {
        // mkpath also succeeds when the folder already exists, so only a folder that cannot be
        // made ends up here.
        if (menu.isEmpty() || !QDir().mkpath(menu))
            throw Error(QStringLiteral("a pasta do menu de aplicativos não pôde ser criada."));
        gravarAtalho(menu);
    } catch (const Error &e) {
        return QStringLiteral("O atalho do Vendrix não foi criado: %1 O programa está instalado e pode ser "
                              "iniciado pelo comando \"vendrix\".")
            .arg(e.message());
    }
    // Left without a full stop, as each return below continues the sentence.
    QString nota = QStringLiteral("Atalho do Vendrix criado no menu de aplicativos (%1)")
                       .arg(QDir(menu).filePath(QStringLiteral("vendrix.desktop")));
    // The XDG user dirs name the desktop; without one, Qt answers the home
    // folder or a "Desktop" that is not there: the menu serves alone.
    const QString mesa = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The folders are compared as QDir, not as text, so two spellings of the home folder still
    // count as the same one.
    const bool temMesa = !mesa.isEmpty() && QFileInfo(mesa).isDir()
                         && QDir(mesa) != QDir(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
    if (!temMesa)
        return nota + QStringLiteral("; este usuário não tem pasta de área de trabalho, por isso nenhum atalho foi "
                                     "posto nela.");
    try {
        // The menu launcher is already written by now, so a failure here only adds to the note
        // that reports it.
        gravarAtalho(mesa);
    } catch (const Error &e) {
        return nota + QStringLiteral("; na área de trabalho não: %1").arg(e.message());
    }
    // The path is filled into this last literal alone, so a percent sign in the menu path inside
    // nota is left as it is.
    return nota + QStringLiteral(" e na área de trabalho (%1).").arg(QDir(mesa).filePath(QStringLiteral("vendrix.desktop")));
}

// Warnings alone decide the opening line. Each entry becomes a paragraph: no warnings and two
// notes give three, with a blank line between them.
QString MensagemDeConclusao(const QStringList &avisos, const QStringList &notas)
{
    QStringList partes;
    if (avisos.isEmpty())
        partes << QStringLiteral("Parabéns! Instalação do sistema Vendrix concluída com sucesso!");
    else
        partes << QStringLiteral("Instalação do sistema Vendrix concluída.") << avisos;
    partes << notas;
    return partes.join(QStringLiteral("\n\n"));
}

ExecucaoDasEtapas::Resultado ExecucaoDasEtapas::executar(const QList<Instalacao::Etapa> &etapas)
{
    Resultado r;
    const int total = int(etapas.size());
    for (int i = 0; i < total; ++i) {
        // Looked at only before a step, so a stop asked during the last one changes nothing and
        // the run counts as completed. The flag is not cleared here: a later run on the same
        // object would stop at once.
        if (m_parar) {
            r.interrompida = true;
            r.mensagem = QStringLiteral("Instalação interrompida pelo usuário.");
            return r;
        }
        // Set before the step runs, so a failure carries its own number; a stop seen before step 3
        // leaves 2.
        r.etapa = i + 1;
        // The callback is optional, and calling an empty std::function would throw. It runs
        // outside the try, so its own exceptions reach the caller.
        if (aoIniciarEtapa)
            aoIniciarEtapa(i + 1, total, etapas.at(i).legenda);
        try {
            etapas.at(i).executar();
        } catch (const Error &e) {
            // A failure leaves both concluida and interrompida false, which is how the caller
            // tells it from a stop.
            r.mensagem = e.message();
            return r;
        } catch (const std::exception &e) {
            r.mensagem = QString::fromUtf8(e.what());
            return r;
        }
    }
    // An empty list also completes, with step 0.
    r.concluida = true;
    return r;
}

QString TextoDaEtapa(int atual, int total, const QString &legenda)
{
    if (total <= 0)
        return legenda;
    // The caption goes in last, so a percent sign in it is not taken for a place to fill.
    return QStringLiteral("Etapa %1/%2: %3").arg(atual).arg(total).arg(legenda);
}

QString TextoDoTempoDecorrido(qint64 segundos)
{
    // A negative time, as after a clock set back, shows as zero.
    const qint64 s = qMax<qint64>(0, segundos);
    // 90060 seconds give 25 hours, 1 minute and 0 seconds, "25:01:00". Two digits are a minimum,
    // so 100 hours show three.
    return QStringLiteral("Tempo decorrido: %1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString EntradaDoAtalho()
{
    return QString::fromUtf8(Constants::EntradaDoAtalho);
}

} // namespace vx::installer
