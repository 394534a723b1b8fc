#pragma once

#include "core/shell/ConfiguracaoFiscal.h"
#include "core/util/VendrixForward.h"

#include <QString>
#include <QStringList>

namespace vx::nfe {

class TVIVoNFe;
class TVIVoNFeDANFeRL;

// The invoice screen's own fiscal component takes the one declaration of
// the fiscal settings: the passwords go from the secret box straight into
// the component, which keeps them encrypted. An empty environment is
// homologation; one that is neither "1" nor "2" raises vx::Error.
void AplicarConfiguracaoFiscal(const shell::ConfiguracaoFiscal::Campos &campos, const QString &numeroDeSerie,
                               TVIVoNFe &componente);

// The environment key as the screen takes it: "1" production, "2" or empty
// homologation (2); any other value raises vx::Error.
int CodigoDoAmbiente(const QString &tipoAmb);

// The invoice screen's copy of the fiscal settings in the terminal's
// settings file `arquivo`: sections Certificado, Geral, Arquivos,
// WebService, Proxy, Emitente and Email, the other keys and sections of the
// file kept. `campos` holds the keys read and the issuer as the screen has
// it (the session's CNPJ, the company's data); the certificate's number is
// the company's, the CEP is written as its digits. No password is written:
// the key store holds them encrypted and every reader takes them there. A
// DANFE type or emission form that is not a number, or an environment the
// screen cannot take, raises vx::Error with what came before it written.
void GravarConfiguracaoDaTela(const shell::ConfiguracaoFiscal::Campos &campos, const QString &numeroDeSerie,
                              const QString &arquivo);

// The invoice screen's e-mail message memo, kept between runs in the
// terminal's settings file: section "Email", key "Mensagem", its text (each
// line closed by CR LF, in UTF-8) written as a hexadecimal string.
struct MensagemDoEmail
{
    // The lines kept in `arquivo`; none when the file, the key or a valid
    // hexadecimal value is missing.
    static QStringList Ler(const QString &arquivo);
    // Keeps the lines; the file is written only when they differ from what
    // it holds (a memo left empty creates no file).
    static void Gravar(const QString &arquivo, const QStringList &linhas);
    // The value as stored, and back.
    static QString Codificar(const QStringList &linhas);
    static QStringList Decodificar(const QString &hexadecimal);
};

// The mail of an authorised invoice: the XML and its DANFE in PDF to the
// customer, a copy to the maker's contact mailbox when that setting is set.
class EmailDaNota
{
public:
    // The body, one line each; the closing paragraph names the site only
    // when its setting is set.
    static QStringList Corpo(const QString &nomeDoCliente, const QString &numero, const QString &fantasia,
                             const QString &site);
    static QString Assunto() { return QStringLiteral("Sua Nota Fiscal Eletrônica"); }
    static QString Remetente(const QString &fantasia, const QString &numero)
    {
        return fantasia.trimmed() + QStringLiteral(" - NF-e: ") + numero;
    }
    // The company's lines on the DANFE: its site and e-mail trimmed, the
    // trade name, the expanded logo flag, and as logo the first of the
    // settings file's logo, the company's NF-e logo and its own logo that
    // exists.
    static void DadosDaEmpresa(TVIVoNFeDANFeRL &danfe, const TT_EMP &empresa, const QString &logoDaConfiguracao);
    // Loads the XML file into the component (its list emptied first) and
    // writes the DANFE of the document in PDF into `pasta`, with the
    // company's lines; the PDF's path. Raises vx::Error when the file is
    // not a document.
    static QString GerarPDF(TVIVoNFe &componente, const QString &arquivoXml, const QString &pasta,
                            const TT_EMP &empresa, const QString &logoDaConfiguracao);
    // Sends through the data module's mail: the XML and the PDF attached.
    static void Enviar(TDM &dm, const QString &para, const QString &nomeDoCliente, const QString &numero,
                       const QString &fantasia, const QString &arquivoXml, const QString &arquivoPdf);

    // How the delivery of an invoice the contingency queue had authorised went.
    struct Entrega
    {
        QString pdf;       // the DANFE written (empty: none)
        bool enviado = false;
        QString mensagem;  // the line for the screen
        bool falhou = false;
    };
    // An NF-e issued in contingency and authorised later by the queue
    // (t_nfs.AUTOCOD `autocod`), delivered as a send from the screen leaves
    // an authorised one: the DANFE of the authorised document, with its
    // protocol, in PDF beside the stored nfeProc ("enviados"), and for an
    // outgoing invoice the XML and the PDF mailed to the customer's address.
    // The contingency DANFE was printed when it was issued, so nothing is
    // printed here. Nothing raises: a failure is told in the result.
    static Entrega EntregarAutorizadaPelaFila(TDM &dm, Session &db, int autocod, const QString &fantasia,
                                              const QString &logoDaConfiguracao);
};

} // namespace vx::nfe
