#pragma once

#include "core/util/Setting.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <stdexcept>

namespace vx::shell {

// Where the maker's distribution point, alerts feed and pictures are, and
// the public key program packages are signed with. The key's default is the
// one the build was given (CMake option VENDRIX_UPDATE_PUBLIC_KEY, a PEM
// file); an installation may name another, never none.
// "<version> de <dd/MM/yyyy>    ": the running program's version and the
// day its file was built, as the status bars show it.
QString TextoDaVersao();

class ConfiguracaoDaAtualizacao
{
public:
    enum Key {
        EnderecoDoPrograma,  // the program package (a zip); its signature is "<this>.sig"
        EnderecoDosEsquemas, // the fiscal XML schemas archive
        EnderecoDosAlertas,  // the alerts feed (JSON)
        EnderecoDoLogo,      // the maker's logo, fetched once into "imagens/logo120x120.png"
        EnderecoDasImagens,  // the maker's screen pictures: a missing one is fetched from here + "/" + its name
        ChavePublica,        // PEM public key that verifies the package's signature
    };
    static const QList<Setting> &declarations();
    static const Setting &declaration(Key key);
    static QString value(Key key);
};

// The detached signature of a program package: SHA-256 signed with the
// maker's private key, as `openssl dgst -sha256 -sign key.pem -out
// pacote.zip.sig pacote.zip` makes it (RSA or EC keys). vx::Error when the
// key cannot be read or the signature does not verify.
namespace AssinaturaDoPacote {
void Verificar(const QByteArray &pacote, const QByteArray &assinatura, const QString &chavePublicaPem);
void VerificarArquivos(const QString &pacote, const QString &assinatura, const QString &chavePublicaPem);
}

// The time rules of the update check (times in UTC): a program on the
// server counts as new only when it is more than two minutes newer than the
// running one, and a package already fetched counts as that one when it is
// no more than a minute older than the server's.
bool NovaVersaoDisponivel(const QDateTime &remoto, const QDateTime &local);
bool JaBaixado(const QDateTime &remoto, const QDateTime &baixado);
// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT") in UTC; invalid when it is
// not one.
QDateTime DataHttp(const QByteArray &texto);
// The suffix that defeats caches: "?nocache=yyyyMMddhhmmss" ("&" when the
// address already has a query).
QString SemCache(const QString &url, const QDateTime &agora);
// A link an alert may open: https only (a "file:" or any other scheme is
// refused).
bool LinkSeguro(const QString &link);

// Applying a downloaded program package. The package and its signature lie
// in the Vendrix home; the program's folder is replaced as a whole: the
// package is extracted (path-checked) into "VendrixNovo" beside it, the old
// folder becomes "VendrixOld" (an older one is removed first), the new one
// takes its name. Nothing on disk changes unless the signature verifies and
// every entry of the archive lands inside the new folder.
class AplicacaoDaAtualizacao
{
public:
    // A folder this user may not change: the package keeps waiting.
    class SemPermissao : public std::runtime_error
    {
    public:
        explicit SemPermissao(const QString &mensagem)
            : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
        QString mensagem() const { return m_mensagem; }

    private:
        QString m_mensagem;
    };

    // `pastaDoPrograma` holds the program file `nomeDoPrograma`.
    AplicacaoDaAtualizacao(QString pastaDoPrograma, QString nomeDoPrograma, QString chavePublicaPem);

    static QString ArquivoDoPacote();     // "VendrixNovo.zip" in the home
    static QString ArquivoDaAssinatura(); // "VendrixNovo.zip.sig" in the home
    bool PacoteEsperando() const;

    // Applies the waiting package and returns the new program file to
    // start. vx::Error when the package is refused (it is removed then) or
    // the folders cannot be swapped (the old folder is put back);
    // SemPermissao when the folder cannot be changed by this user.
    QString Aplicar();

    QString PastaNova() const;
    QString PastaVelha() const;

private:
    QString m_pasta;
    QString m_programa;
    QString m_chave;
};

} // namespace vx::shell
