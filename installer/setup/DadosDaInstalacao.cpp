#include "installer/setup/DadosDaInstalacao.h"

#include "core/util/Error.h"
#include "core/util/Texts.h"

#include <QStringList>

namespace vx::installer {

namespace {

// An empty field is 0; anything else must be a whole number.
int inteiroDoCampo(const QString &campo, const QString &mensagem)
{
    const QString t = campo.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        throw Error(mensagem);
    return n;
}

} // namespace

QString NormalizarEspacos(const QString &texto)
{
    QString t = texto.trimmed();
    t.replace(u'\t', u' ');
    QStringList partes;
    for (const QString &p : t.split(u' '))
        if (!p.trimmed().isEmpty())
            partes << p.trimmed();
    return partes.join(u' ');
}

QString PrimeirasPalavras(const QString &texto, int n)
{
    return NormalizarEspacos(texto).split(u' ', Qt::SkipEmptyParts).mid(0, n).join(u' ');
}

QString RemoverAcentos(const QString &texto)
{
    static const QString com = QStringLiteral("ÁÀÂÃÄáàâãäÉÈÊËéèêëÍÌÎÏíìîïÓÒÔÕÖóòôõöÚÙÛÜúùûüÇç");
    static const QString sem = QStringLiteral("AAAAAaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuCc");
    QString r = texto;
    for (QChar &c : r) {
        const qsizetype i = com.indexOf(c);
        if (i >= 0)
            c = sem.at(i);
    }
    return r;
}

QString NumeroDeSerieDoCertificado(const QString &campo)
{
    const QString t = campo.trimmed();
    const QString resposta = RemoverAcentos(t).toUpper();
    // "S/N" invites a yes or a no; neither is a certificate's serial number.
    static const QStringList simOuNao{QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("SIM"),
                                      QStringLiteral("NAO")};
    return simOuNao.contains(resposta) ? QString() : t;
}

QString CodigoDoUsuario(const QString &contato)
{
    // Upper case, as the window types it: the login upper-cases the code it
    // is given and compares it exactly.
    QString codigo = RemoverAcentos(PrimeirasPalavras(contato, 1)).left(10).toUpper();
    codigo.remove(u' ');
    return codigo.isEmpty() ? QStringLiteral("ADMIN") : codigo;
}

shell::PrimeiroAcesso PrepararDadosInstalacao(const CamposDaInstalacao &c)
{
    const QString documento = SoNumeros(c.cnpj);
    if (documento.size() != 11 && documento.size() != 14)
        throw Error(QStringLiteral("Informe um CPF/CNPJ válido antes de instalar."));
    if (c.razaoSocial.trimmed().isEmpty())
        throw Error(QStringLiteral("Informe a razão social/nome da empresa."));
    if (c.contato.trimmed().isEmpty())
        throw Error(QStringLiteral("Informe o nome do contato principal."));
    // The program's login lists a company by its registered city.
    if (c.cidade.trimmed().isEmpty() || c.estado.trimmed().isEmpty())
        throw Error(QStringLiteral("Informe a cidade e o estado da empresa."));

    const QString telefone = SoNumeros(c.dddWhatsapp);
    const QString ddd = telefone.left(2);
    const QString fone = telefone.mid(2, 9).trimmed();

    TT_EMP emp;
    emp.SetCNPJEMP(documento);
    emp.SetIEEMP(SoNumeros(c.ie));
    emp.SetDEEMP(c.razaoSocial.trimmed());
    emp.SetFANTEMP(c.nomeFantasia.trimmed());
    emp.SetAPELIDO(c.nomeComercial.trimmed());
    emp.SetREGFISC(c.regimeFiscal.trimmed());
    emp.SetENDEMP(c.endereco.trimmed());
    emp.SetNUMEMP(c.numero.trimmed());
    emp.SetCOMPLEMP(c.complemento.trimmed());
    // The digits, as the company register keeps them: the customer and
    // supplier registers copy the company's CEP into a field of 8 digits.
    emp.SetCEPEMP(SoNumeros(c.cep));
    emp.SetBAIEMP(c.bairro.trimmed());
    emp.SetCIDEMP(c.cidade.trimmed());
    emp.SetESTEMP(c.estado.trimmed());
    emp.SetCONTEMP(c.contato.trimmed());
    emp.SetDDDEMP(ddd);
    emp.SetFONEMP(fone);
    emp.SetEMAILEMP(c.email.trimmed());
    emp.SetCERTIFICADO(NumeroDeSerieDoCertificado(c.certificado));
    emp.SetNRTOKEN(c.tokenCsc.trimmed());
    emp.SetSERIENFE(c.serieNfe.trimmed());
    emp.SetTIPO(documento.size() == 11 ? QStringLiteral("F") : QStringLiteral("J"));
    emp.SetIDCSC(inteiroDoCampo(c.idCsc, QStringLiteral("ID CSC inválido.")));
    emp.SetULTNFC(inteiroDoCampo(c.ultimaNfc, QStringLiteral("Última NFC inválida.")));
    emp.SetSERIENFC(inteiroDoCampo(c.serieNfc, QStringLiteral("Série NFC inválida.")));
    emp.SetULTNFEMP(inteiroDoCampo(c.ultimaNfe, QStringLiteral("Última NF-e inválida.")));
    // The numbering typed is that of the two documents the shop issues:
    // the NF-e is model 55 and the NFC-e model 65.
    emp.SetMODELO(55);
    emp.SetMODELONFC(65);

    shell::InstalacaoInicial::ValidarSenhaEscolhida(c.senha, c.confirmacao, CodigoDoUsuario(c.contato));

    shell::PrimeiroAcesso dados;
    dados.codigoDoUsuario = CodigoDoUsuario(c.contato);
    dados.nomeDoUsuario = c.contato.trimmed();
    dados.senha = c.senha;
    dados.email = c.email.trimmed();
    dados.ddd = ddd;
    dados.fone = fone;
    dados.empresa = emp;
    dados.nomeDoVendedor = PrimeirasPalavras(c.contato, 2);
    dados.codigoDoVendedor = 2;
    return dados;
}

} // namespace vx::installer
