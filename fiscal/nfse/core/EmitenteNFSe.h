#pragma once

#include <QString>
#include <QStringList>

namespace vx::nfse {

// The issuer as the component's settings hold it (also the fallbacks of the
// printed provider data).
struct TDadosEmitente
{
    QString NomeFantasia, InscricaoEstadual, Endereco, Numero, CEP, Bairro, Complemento, Municipio, UF,
        CodigoMunicipio, Telefone, Email;
    void Assign(const TDadosEmitente &outro) { *this = outro; }
};

// The issuer's identification and the city's web-service credentials. The
// four secrets are kept sealed (SecretBox) in memory and in every file; the
// plain text exists only while a request is being built.
struct TEmitenteConfNFSe
{
    QString CNPJ, InscMun, CodigoImobiliario, RazSocial, WSUser;
    TDadosEmitente DadosEmitente;

    // Every field, the four secrets as they are sealed.
    void Assign(const TEmitenteConfNFSe &outro)
    {
        CNPJ = outro.CNPJ;
        InscMun = outro.InscMun;
        CodigoImobiliario = outro.CodigoImobiliario;
        RazSocial = outro.RazSocial;
        WSUser = outro.WSUser;
        DadosEmitente.Assign(outro.DadosEmitente);
        for (int i = 0; i < 4; ++i)
            m_selados[i] = outro.m_selados[i];
    }

    enum class Segredo { WSSenha, WSFraseSecr, WSChaveAcesso, WSChaveAutoriz };
    void setSegredo(Segredo qual, const QString &plain);
    QString Aberto(Segredo qual) const; // the plain text
    QString Selado(Segredo qual) const { return m_selados[int(qual)]; }
    // A stored form: sealed text as it is; anything else is the old Base64
    // of the plain text, sealed at once.
    void setSelado(Segredo qual, const QString &guardado);

    QString WSSenha() const { return Aberto(Segredo::WSSenha); }
    void setWSSenha(const QString &v) { setSegredo(Segredo::WSSenha, v); }
    QString WSFraseSecr() const { return Aberto(Segredo::WSFraseSecr); }
    void setWSFraseSecr(const QString &v) { setSegredo(Segredo::WSFraseSecr, v); }
    QString WSChaveAcesso() const { return Aberto(Segredo::WSChaveAcesso); }
    void setWSChaveAcesso(const QString &v) { setSegredo(Segredo::WSChaveAcesso, v); }
    QString WSChaveAutoriz() const { return Aberto(Segredo::WSChaveAutoriz); }
    void setWSChaveAutoriz(const QString &v) { setSegredo(Segredo::WSChaveAutoriz, v); }
    // Every credential in the plain, for masking what is saved or logged.
    QStringList Segredos() const { return {WSSenha(), WSFraseSecr(), WSChaveAcesso(), WSChaveAutoriz()}; }

private:
    QString m_selados[4];
};

} // namespace vx::nfse
