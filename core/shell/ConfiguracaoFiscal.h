#pragma once

#include "core/util/Setting.h"

#include <QList>
#include <QString>

#include <functional>

namespace vx {
class TT_CONFIG;
class TT_EMP;
}

namespace vx::shell {

// The fiscal settings of the current user, kept in QSettings (organisation
// "Vendrix") under the key names the fiscal component has always read:
// "KorvisnfC", "KorvisnfC/Email", "KorvisnfC/Proxy", "Zuzudevevuvozevirudi".
// Each key is declared once (Declaracoes); key names are compared without
// case. Passwords are stored encrypted (SecretBox) and never copied into the
// terminal's settings file; one that a tool outside the program wrote in the
// clear is read once and encrypted in place.
namespace ConfiguracaoFiscal {

// Every key the program reads or writes, with its kind and label.
const QList<Setting> &Declaracoes();

// The settings store: QSettings("Vendrix", "Vendrix").
QString ArquivoDasChaves();
// The terminal's settings file "vendrix.ini" in the Vendrix home.
QString ArquivoDeConfiguracao();

// Reads a value as stored (a password as its cipher text); group and value
// in any letter case, the group's parts parted by "/" or "\".
QString Ler(const QString &grupo, const QString &valor);
// Writes a value; a declared password is encrypted.
void Gravar(const QString &grupo, const QString &valor, const QString &texto);
// A password value, decrypted (vx::Error when it does not decrypt with this
// installation's key); one found in the clear is taken and encrypted in place.
QString LerSenha(const QString &grupo, const QString &valor);
void GravarSenha(const QString &grupo, const QString &valor, const QString &senha);

// The one rule for the NF-e environment: the configuration's MODONFE "P"
// issues in production, any other value (blank included) in homologation.
// The status text, the written keys and the emission all ask here, so the
// screen never names an environment other than the one the note goes to.
bool NFeEmProducao(const TT_CONFIG &config);

// What the login writes at every start of work for the chosen company.
void GravarChavesDaEmpresa(const TT_EMP &empresa, const TT_CONFIG &config, int ibgeDaCidade);

// The IBGE two-digit code of a state abbreviation; empty for none of the 27.
QString CodigoIbgeDaUF(const QString &uf);

// The main form's fields read from the keys (TF_Menu.GravarConfiguracao).
struct Campos
{
    QString SmtpHost, SmtpPort, SmtpUser, SmtpPass, EmailAssunto, EmailSSL;
    QString ProxyHost, ProxyPorta, ProxyUser, ProxySenha;
    QString CaminhoCert, SenhaCert, NumSerieCert, TipoDanfe, FormaEmissao, LogoMarca, Salvar, PathLogs, PastaSchemas,
        uf, TipoAmb, Visualizar;
    QString CaminhoNFE, CaminhoNFC, CaminhoNFS;
    QString CNPJEmit, IEEmit, EmitRazao, EmitFantasia, EmitFone, EmitCEP, EmitLogradouro, EmitNumero, EmitComp,
        EmitBairro, EmitCodCidade, EmitCidade, EmitUF;
};

// The issuer fields as the main form keeps them for the logged company
// `empresa` (its texts trimmed), with the session's CNPJ and city code.
void PreencherEmitente(Campos &campos, const TT_EMP &empresa, const QString &cnpj, int ibgeDaCidade);

// What the reading has to tell the user (a password that does not decrypt
// with this installation's key); the screens show it in a box.
using Aviso = std::function<void(const QString &texto)>;

// Reads the keys into `campos` (the issuer fields stay as the caller set
// them); writes nothing. A password that does not decrypt stays empty and
// `aviso` names it.
void LerCampos(Campos &campos, const Aviso &aviso);

// The copy every invoice mail sends to the maker's contact mailbox, and the
// maker's web address its closing paragraph invites to: settings with no
// built-in values (empty: no copy, no address).
QString EmailDeCopiaDasNotas();
QString SiteDoFabricante();
// The maker's line printed on a reprinted DANFE's system line (name,
// tagline, support contact): a setting, empty by default.
QString LinhaDoFabricante();

} // namespace ConfiguracaoFiscal
} // namespace vx::shell
