#pragma once

#include "core/shell/InstalacaoInicial.h"

#include <QString>

namespace vx::installer {

// The fields of the installer's window, as typed.
struct CamposDaInstalacao
{
    QString cnpj;
    QString ie;
    QString razaoSocial;
    QString nomeFantasia;
    QString nomeComercial;
    QString regimeFiscal;
    QString endereco;
    QString numero;
    QString complemento;
    QString cep;
    QString bairro;
    QString cidade;
    QString estado;
    QString contato;
    QString dddWhatsapp;
    QString email;
    QString certificado;
    QString tokenCsc;
    QString serieNfe;
    QString idCsc;
    QString ultimaNfc;
    QString serieNfc;
    QString ultimaNfe;
    QString senha;
    QString confirmacao;
    // The file of the ICP-Brasil authorities that supplier documents are
    // checked against; empty: none chosen yet.
    QString raizesIcpBrasil;
};

QString NormalizarEspacos(const QString &texto);
QString PrimeirasPalavras(const QString &texto, int n);
QString RemoverAcentos(const QString &texto);
// What "Certificado Digital S/N" gives the company's certificate serial
// number: the text typed, trimmed; nothing for a yes or no answer ("S", "N",
// "SIM", "NÃO" in any case), which names no certificate.
QString NumeroDeSerieDoCertificado(const QString &campo);
// The first word of the contact's name without accents, in upper case, at
// most 10 characters; "ADMIN" when nothing is left.
QString CodigoDoUsuario(const QString &contato);

// The checks of the first step, in their order, and the first access they
// become (company 1, salesperson 2, the administrator). Throws vx::Error
// with the message of the first check that fails.
shell::PrimeiroAcesso PrepararDadosInstalacao(const CamposDaInstalacao &campos);

} // namespace vx::installer
