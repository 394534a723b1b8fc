/*
 * Decides whether a program package is new, proves its signature and swaps it in for the installed
 * folder. The settings supply the addresses and the public key; the time and link helpers are pure
 * functions that keep no state. Aplicar ties the rest together: it verifies the waiting files,
 * checks folder permissions, extracts beside the program, and only then renames folders. Failures
 * travel as exceptions, whose type tells a refused package from one that must keep waiting.
 */
#include "core/shell/AtualizacaoDoPrograma.h"
#include <QCoreApplication>
#include "core/migration/SchemaVersion.h"

#include "core/shell/ChaveDaAtualizacao.h"
#include "core/util/Error.h"
#include "core/util/LibCrypto.h"
#include "core/util/VendrixHome.h"
#include "core/util/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::shell {

namespace {

// 1 GiB. It bounds each file read through lerArquivo, as these are loaded whole into memory.
constexpr qint64 MaximoDoPacote = qint64(1) << 30;

// `oQue` is the Portuguese noun phrase, with its article, that the error messages put in front of
// the verb.
QByteArray lerArquivo(const QString &arquivo, const QString &oQue)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(u"A atualização não pode ser verificada: %1 não pôde ser lido (%2)."_s.arg(oQue, f.errorString()));
    // Checked before readAll, so an oversized file is refused without being loaded.
    if (f.size() > MaximoDoPacote)
        throw Error(u"A atualização foi recusada: %1 é grande demais."_s.arg(oQue));
    return f.readAll();
}

// The key as PEM text: the setting holds the text itself or the path of a
// PEM file.
QByteArray chaveEmPem(const QString &chave)
{
    const QString t = chave.trimmed();
    if (t.startsWith(u"-----BEGIN"_s))
        return t.toLatin1();
    // Tested before the text is taken as a path, so a blank setting gets its own message instead
    // of a failed open.
    if (t.isEmpty())
        throw Error(u"A atualização não pode ser verificada: nenhuma chave pública foi configurada."_s);
    return lerArquivo(t, u"a chave pública"_s);
}

} // namespace

const QList<Setting> &ConfiguracaoDaAtualizacao::declarations()
{
    // The entries must stand in the order of the enum Key, because declaration() uses the key as
    // an index into this list.
    static const QList<Setting> lista{
        {.group = u"Atualizacao"_s, .key = u"EnderecoDoPrograma"_s, .label = u"Endereço do pacote do programa"_s,
         .environment = "VENDRIX_UPDATE_URL"},
        {.group = u"Atualizacao"_s, .key = u"EnderecoDosEsquemas"_s, .label = u"Endereço dos esquemas fiscais"_s,
         .environment = "VENDRIX_SCHEMAS_URL"},
        {.group = u"Atualizacao"_s, .key = u"EnderecoDosAlertas"_s, .label = u"Endereço dos alertas"_s,
         .environment = "VENDRIX_ALERTS_URL"},
        {.group = u"Atualizacao"_s, .key = u"EnderecoDoLogo"_s, .label = u"Endereço do logotipo"_s,
         .environment = "VENDRIX_LOGO_URL"},
        {.group = u"Atualizacao"_s, .key = u"EnderecoDasImagens"_s, .label = u"Endereço das imagens das telas"_s,
         .environment = "VENDRIX_IMAGES_URL"},
        {.group = u"Atualizacao"_s, .key = u"ChavePublica"_s,
         .fallback = QString::fromLatin1(ChaveDaAtualizacaoDaCompilacao).trimmed(),
         .label = u"Chave pública das atualizações (PEM ou arquivo)"_s, .environment = "VENDRIX_UPDATE_PUBLIC_KEY"},
    };
    // Catches an entry added on one side only; two entries in swapped order would pass.
    Q_ASSERT(lista.size() == ChavePublica + 1);
    return lista;
}

QString TextoDaVersao()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return SchemaVersion::VersaoDoExecutavel() + u" de "_s + exe.lastModified().toString(u"dd/MM/yyyy"_s) + u"    "_s;
}

const Setting &ConfiguracaoDaAtualizacao::declaration(Key key)
{
    return declarations()[key];
}

QString ConfiguracaoDaAtualizacao::value(Key key)
{
    return declaration(key).text();
}

void AssinaturaDoPacote::Verificar(const QByteArray &pacote, const QByteArray &assinatura, const QString &chavePublicaPem)
{
    const QByteArray pem = chaveEmPem(chavePublicaPem);
    // The BIO reads straight from `pem` without copying it, so `pem` has to stay alive and
    // unchanged until the key is parsed.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(libcrypto().BIO_new_mem_buf(pem.constData(), int(pem.size())),
                                                  libcrypto().BIO_free);
    // A null BIO skips the parsing and ends in the same error as text that is not a public key.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave(
        bio ? libcrypto().PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr,
        libcrypto().EVP_PKEY_free);
    if (!chave)
        throw Error(u"A atualização não pode ser verificada: a chave pública configurada não é válida."_s);
    if (assinatura.isEmpty())
        throw Error(u"A atualização foi recusada: o pacote não tem assinatura."_s);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(libcrypto().EVP_MD_CTX_new(),
                                                                libcrypto().EVP_MD_CTX_free);
    // EVP_DigestVerify gives 1 for a match, 0 for a mismatch and possibly a negative value for
    // other errors, so the result is compared with 1 and not used as a boolean. A context that
    // could not be created also counts as a refusal.
    const bool ok =
        ctx &&
        libcrypto().EVP_DigestVerifyInit(ctx.get(), nullptr, libcrypto().EVP_sha256(), nullptr, chave.get()) == 1 &&
        libcrypto().EVP_DigestVerify(
            ctx.get(), reinterpret_cast<const unsigned char *>(assinatura.constData()), size_t(assinatura.size()),
            reinterpret_cast<const unsigned char *>(pacote.constData()), size_t(pacote.size())) == 1;
    if (!ok)
        throw Error(u"A atualização foi recusada: a assinatura do pacote não confere com a chave do Vendrix."_s);
}

void AssinaturaDoPacote::VerificarArquivos(const QString &pacote, const QString &assinatura, const QString &chavePublicaPem)
{
    // Gives a missing signature file the same message as an empty one, which Verificar catches,
    // instead of a read error.
    if (!QFileInfo::exists(assinatura))
        throw Error(u"A atualização foi recusada: o pacote não tem assinatura."_s);
    Verificar(lerArquivo(pacote, u"o pacote"_s), lerArquivo(assinatura, u"a assinatura"_s), chavePublicaPem);
}

bool NovaVersaoDisponivel(const QDateTime &remoto, const QDateTime &local)
{
    // With a local time of 10:00:00, a remote 10:02:00 is not new but 10:02:01 is. An invalid time
    // on either side means no new version.
    return remoto.isValid() && local.isValid() && remoto > local.addSecs(120);
}

bool JaBaixado(const QDateTime &remoto, const QDateTime &baixado)
{
    // With a remote time of 10:00:00, a package from 09:59:00 still counts as fetched and one from
    // 09:58:59 does not.
    return baixado.isValid() && baixado >= remoto.addSecs(-60);
}

QDateTime DataHttp(const QByteArray &texto)
{
    QString t = QString::fromLatin1(texto).trimmed();
    t.remove(u" GMT"_s);
    // The C locale is needed because the day and month names are English whatever the user's
    // language.
    QDateTime d = QLocale::c().toDateTime(t, u"ddd, dd MMM yyyy HH:mm:ss"_s);
    if (!d.isValid())
        return {};
    // Relabels the parsed clock time as UTC without shifting it; a conversion would move it by the
    // local offset.
    d.setTimeSpec(Qt::UTC);
    return d;
}

QString SemCache(const QString &url, const QDateTime &agora)
{
    return url + (url.contains(u'?') ? u"&"_s : u"?"_s) + u"nocache="_s + agora.toString(u"yyyyMMddHHmmss"_s);
}

bool LinkSeguro(const QString &link)
{
    // QUrl lowers the scheme, so "HTTPS:" passes the comparison below. Strict mode makes a
    // malformed address invalid instead of repairing it.
    const QUrl u(link.trimmed(), QUrl::StrictMode);
    return u.isValid() && u.scheme() == u"https" && !u.host().isEmpty();
}

// cleanPath drops a trailing slash, on which PastaNova and PastaVelha depend: for "/opt/app/"
// absolutePath would give "/opt/app" itself, not its parent "/opt".
AplicacaoDaAtualizacao::AplicacaoDaAtualizacao(QString pastaDoPrograma, QString nomeDoPrograma, QString chavePublicaPem)
    : m_pasta(QDir::cleanPath(std::move(pastaDoPrograma))), m_programa(std::move(nomeDoPrograma)), m_chave(std::move(chavePublicaPem))
{
}

QString AplicacaoDaAtualizacao::ArquivoDoPacote()
{
    return VendrixHome::file(u"VendrixNovo.zip"_s);
}

QString AplicacaoDaAtualizacao::ArquivoDaAssinatura()
{
    return VendrixHome::file(u"VendrixNovo.zip.sig"_s);
}

// Tells only that the file exists; the signature is left to Aplicar.
bool AplicacaoDaAtualizacao::PacoteEsperando() const
{
    return QFileInfo::exists(ArquivoDoPacote());
}

QString AplicacaoDaAtualizacao::PastaNova() const
{
    return QFileInfo(m_pasta).absolutePath() + u"/VendrixNovo"_s;
}

QString AplicacaoDaAtualizacao::PastaVelha() const
{
    return QFileInfo(m_pasta).absolutePath() + u"/VendrixOld"_s;
}

QString AplicacaoDaAtualizacao::Aplicar()
{
    // Package and signature go together, so a later download never meets a leftover half of the
    // pair.
    const auto descartar = [] {
        QFile::remove(ArquivoDoPacote());
        QFile::remove(ArquivoDaAssinatura());
    };
    // Checked again here: the file may have changed since it was announced.
    try {
        AssinaturaDoPacote::VerificarArquivos(ArquivoDoPacote(), ArquivoDaAssinatura(), m_chave);
    } catch (const Error &) {
        descartar();
        throw;
    }

    // The parent folder must be writable too, since the renames change its entries. The package is
    // kept here, so a user with the rights can apply it later.
    const QFileInfo pasta(m_pasta);
    const QFileInfo acima(pasta.absolutePath());
    if (!pasta.isDir() || !pasta.isWritable() || !acima.isWritable())
        throw SemPermissao(u"A atualização do Vendrix já foi baixada e conferida, mas este usuário não pode alterar a "
                           u"pasta do programa (%1). Peça ao administrador do computador para abrir o Vendrix e "
                           u"aplicar a atualização."_s.arg(m_pasta));

    const QString nova = PastaNova();
    const QString velha = PastaVelha();
    // Clears what an interrupted attempt may have left, so old files do not mix with the extracted
    // ones.
    QDir(nova).removeRecursively();
    try {
        ZipArchive::extract(ArquivoDoPacote(), nova);
    } catch (const Error &) {
        QDir(nova).removeRecursively();
        descartar();
        throw;
    }
    const QString programaNovo = nova + u'/' + m_programa;
    // The program must lie at the top level of the archive. This is tested while the installed
    // folder is still untouched.
    if (!QFileInfo(programaNovo).isFile()) {
        QDir(nova).removeRecursively();
        descartar();
        throw Error(u"A atualização foi recusada: o pacote não contém o programa %1."_s.arg(m_programa));
    }
    // Zip entries carry no permissions: the program file must run.
    QFile::setPermissions(programaNovo, QFile::permissions(programaNovo) | QFile::ExeOwner | QFile::ExeGroup
                                            | QFile::ExeOther | QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    // The rename below fails when its target exists, so the previous backup has to go first.
    if (QFileInfo::exists(velha) && !QDir(velha).removeRecursively())
        throw Error(u"A atualização não pôde ser aplicada: a pasta %1 não pôde ser removida."_s.arg(velha));
    if (!QDir().rename(m_pasta, velha))
        throw Error(u"A atualização não pôde ser aplicada: a pasta %1 não pôde ser renomeada."_s.arg(m_pasta));
    // Between the two renames no folder has the program's name; if this one fails, the old folder
    // is moved back before the error leaves.
    if (!QDir().rename(nova, m_pasta)) {
        QDir().rename(velha, m_pasta);
        throw Error(u"A atualização não pôde ser aplicada: a pasta %1 não pôde ser renomeada."_s.arg(nova));
    }
    // Only after the swap: a package left behind would make PacoteEsperando true again, while one
    // removed earlier could not be retried after a failed rename.
    descartar();
    return m_pasta + u'/' + m_programa;
}

} // namespace vx::shell
