// Reads the saves that WriteModels wrote with the run time's own binary formatter and checks every
// field against the manifest. Exit code 0 when every file matched.
//
// The classes below have the full names and field layout of the game's saved models. The binder
// maps the library name written into the files to this program's assembly.

using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable] public class BuyPlaceModel { public float _startCost; public int _cost; public int _gradeItemIndex; public bool _isUnlocked; }
[Serializable] public class PlayerGathererModel { public int _money; }
[Serializable] public class LevelModel {
    public int _level; public float _progress; public int _timeToReward; public DateTime _exitTime;
    public int _maxTimeToReward; public int _reward; public bool _isUnlcok; public bool _isFirstTimeVisited;
}
[Serializable] public class RoomData { public List<int> _activatorsZoneIndexes; }
[Serializable] public class StorageData { public int _count; }
[Serializable] public class StorageModel { public int _count; }
[Serializable] public class TutorialModel { public int _currentPartIndex; public List<int> _rewardsIndexes; public bool _isComplete; }
[Serializable] public class TutorialPartModel { public float _complitePart; public bool _inProgress; public bool _rewardGathered; }
[Serializable] public class UpgraderModel { public int _currentSpeedLevel; public int _currentCapacityLevel; public bool _withAssistant; }

namespace Exp {
[Serializable] public class ExperienceModel { public int _currentExperience; }
}
namespace Tessary.Toilet {
[Serializable] public class ToiletModel { public int _visitedCount; public bool _isActivated; }
}
namespace Tessary.Rewarder {
[Serializable] public class RewarderData { public List<int> _gatheredReward; }
}
namespace Tessary.Grade {
[Serializable] public class GradeModel { public int _gradeLevel; public int _gradeVarient; }
}

sealed class GameModelsBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        // Our own classes under any library name; everything else (the list type) as usual.
        return typeof(GameModelsBinder).Assembly.GetType(typeName) ?? Type.GetType(typeName + ", " + assemblyName);
    }
}

static class Program {
    static readonly BindingFlags FIELDS = BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic;

    static int Main(string[] args) {
        string folder = args[0];
        var rows = File.ReadAllLines(Path.Combine(folder, ".manifest.tsv")).Select(line => line.Split('\t'));
        var errors = new List<string>();
        int files = 0;
        foreach (var save in rows.GroupBy(row => row[0])) {
            files++;
            try {
                Check(Path.Combine(folder, save.Key), save.ToList(), errors);
            } catch (Exception e) {
                errors.Add(save.Key + ": " + e.GetType().Name + ": " + e.Message);
            }
        }
        foreach (string error in errors) {
            Console.Error.WriteLine(error);
        }
        Console.WriteLine(files + " saves read, " + errors.Count + " mismatches");
        return errors.Count == 0 && files > 0 ? 0 : 1;
    }

    static void Check(string path, List<string[]> fields, List<string> errors) {
        string key = fields[0][0];
        string className = fields[0][1];
        object model;
        using (var stream = File.OpenRead(path)) {
            model = new BinaryFormatter { Binder = new GameModelsBinder() }.Deserialize(stream);
            if (stream.Position != stream.Length) {
                errors.Add(key + ": " + (stream.Length - stream.Position) + " bytes after the record");
            }
        }
        if (model.GetType().FullName != className) {
            errors.Add(key + ": read a " + model.GetType().FullName + ", expected " + className);
            return;
        }
        var declared = model.GetType().GetFields(FIELDS).Select(f => f.Name).OrderBy(n => n, StringComparer.Ordinal);
        var listed = fields.Select(f => f[2]).OrderBy(n => n, StringComparer.Ordinal);
        if (!declared.SequenceEqual(listed)) {
            errors.Add(key + ": fields " + string.Join(",", declared) + " but the manifest lists " + string.Join(",", listed));
        }
        foreach (string[] field in fields) {
            object value = model.GetType().GetField(field[2], FIELDS).GetValue(model);
            string found = Describe(field[3], value);
            if (found != field[4]) {
                errors.Add(key + "." + field[2] + ": read " + found + ", expected " + field[4]);
            }
        }
    }

    // The value in the manifest's notation.
    static string Describe(string type, object value) {
        switch (type) {
        case "Int32":
            return ((int)value).ToString();
        case "Single":
            return BitConverter.ToUInt32(BitConverter.GetBytes((float)value), 0).ToString();
        case "Boolean":
            return (bool)value ? "true" : "false";
        case "DateTime":
            var date = (DateTime)value;
            return date.Ticks + " " + (int)date.Kind;
        case "List of Int32":
            var list = (List<int>)value;
            return list == null ? "null" : "[" + string.Join(",", list) + "]";
        }
        throw new InvalidDataException("unknown type " + type);
    }
}
